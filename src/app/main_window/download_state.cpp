/*
 * Keeps track of a single transfer through m_active, which start() sets once the request is out
 * and stop() or end() clears. connectedNow() has to come before progressText(), whose rate counts
 * from that moment.
 */
#include "app/main_window/download_state.h"

#include "core/download/progress.h"
#include "core/presentation/catalog.h"
#include "transfer/bulletin_transfer.h"
#include "transfer/download_plan.h"

#include <QDateTime>

namespace brisowell::app {
namespace {

qint64 localSecondsNow() { return QDateTime::currentSecsSinceEpoch(); }

} // namespace

DownloadState::DownloadState(QObject* owner) : m_transfer(new transfer::BulletinTransfer(owner)) {}

std::optional<TransferReport> DownloadState::start(const transfer::DownloadPlan& plan)
{
    // A refused start leaves the active flag and the file name as they were.
    if (auto failure = m_transfer->start(plan.request))
        return failure;
    m_fetchFileName = plan.fetchFileName;
    m_active = true;
    return std::nullopt;
}

void DownloadState::stop()
{
    // Cleared first, so an end() that follows reports false.
    m_active = false;
    m_transfer->stop();
}

bool DownloadState::end()
{
    const bool wasActive = m_active;
    m_active = false;
    return wasActive;
}

void DownloadState::connectedNow() { m_connectedAt = localSecondsNow(); }

std::string DownloadState::progressText(qint64 received, qint64 length, const Catalog& catalog) const
{
    const double rate = TransferRate(received, localSecondsNow() - m_connectedAt);
    const std::string& separator = catalog.exporting.decimalSeparator;
    // A negative length shows as "?", and an empty separator falls back to a point.
    return FormatMessage(catalog.download.msgProgress,
                         {m_fetchFileName, std::to_string(received), length >= 0 ? std::to_string(length) : "?",
                          RateText(rate, separator.empty() ? '.' : separator.front())});
}

} // namespace brisowell::app
