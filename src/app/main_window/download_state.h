#pragma once

#include "core/download/transfer_outcome.h"

#include <QtGlobal>

#include <optional>
#include <string>

class QObject;

namespace brisowell {
struct Catalog;
}

namespace brisowell::transfer {
class BulletinTransfer;
struct DownloadPlan;
}

namespace brisowell::app {

// The main window's download, at most one at a time: the transfer, whether it is under
// way, the name of the file it fetches and the moment of the connection, for the rate shown.
class DownloadState {
public:
    // The transfer is made as a child of `owner` and goes with it.
    explicit DownloadState(QObject* owner);

    transfer::BulletinTransfer* transfer() const { return m_transfer; }
    bool active() const { return m_active; }

    // Starts the plan's transfer: nothing when the request went out and the download is
    // under way, otherwise the report of why it could not start.
    std::optional<TransferReport> start(const transfer::DownloadPlan& plan);
    // Ends the transfer at once (nothing is stored, no finished() follows).
    void stop();
    // Marks the download as over; false when none was under way (stop() had ended it).
    bool end();

    void connectedNow();
    // The status text for `received` of `length` bytes (-1: not announced), with the rate since
    // the connection, in the catalog's language.
    std::string progressText(qint64 received, qint64 length, const Catalog& catalog) const;

private:
    transfer::BulletinTransfer* m_transfer;
    bool m_active = false;
    std::string m_fetchFileName;
    qint64 m_connectedAt = 0; // local time, whole seconds since the epoch
};

} // namespace brisowell::app
