#pragma once

#include "core/download/transfer_outcome.h"
#include "transfer/http_download.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace brisowell::transfer {

class StagedFile;

// One download for a window or the command line: RunTransfer on a thread of its own, its
// events handed to this object's thread as signals. finished() comes from the event loop
// after the download's thread has ended, so its handler may open a message box.
class BulletinTransfer final : public QObject {
    Q_OBJECT
public:
    explicit BulletinTransfer(QObject* parent = nullptr);
    ~BulletinTransfer() override;

    // Makes the staging file beside the local file and starts; nothing when it went out.
    // The report of why when the local file cannot be written: nothing is sent then and no
    // finished() follows.
    std::optional<TransferReport> start(const TransferRequest& request);

    // Ends a running download within a tenth of a second: nothing is stored, no finished()
    // follows. The report says Stopped.
    TransferReport stop();

    bool active() const { return m_active; }
    qint64 bytesReceived() const { return m_received.load(); }
    // The announced length of the body, 0 when none was announced (or it is compressed).
    qint64 contentLength() const { return m_announced.load(); }

signals:
    void connected();                       // the request went out
    void receiving();                       // the answer's header arrived
    void progress(qint64 received, qint64 contentLength); // a body block went to the file
    void finished(const brisowell::TransferReport& report);

private:
    class Relay;
    void join();

    std::thread m_worker;
    std::unique_ptr<Relay> m_relay;
    std::unique_ptr<StagedFile> m_file;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_received{0};
    std::atomic<qint64> m_announced{0};
    TransferReport m_result;
    bool m_active = false;
    quint64 m_serial = 0; // counts start(), so a late event of an earlier download is dropped
};

} // namespace brisowell::transfer
