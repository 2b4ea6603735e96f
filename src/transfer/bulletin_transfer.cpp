/*
 * Runs one download at a time on a worker thread and reports it on the owner's thread. start()
 * prepares the staging file and launches RunTransfer, whose events Relay posts to the owner's
 * event loop. The end comes either through the posted done() or through stop(), and both join the
 * worker before they release the file. The serial number ties each posted event to its download.
 */
#include "transfer/bulletin_transfer.h"

#include "core/common/error.h"
#include "transfer/staged_file.h"

#include <QMetaObject>

namespace brisowell::transfer {

// Hands the download thread's events to the owner's thread, tagged with the download they
// belong to.
class BulletinTransfer::Relay final : public TransferEvents {
public:
    Relay(BulletinTransfer* owner, quint64 serial) : m_owner(owner), m_serial(serial) {}

    void connected() override
    {
        post([](BulletinTransfer* t) { emit t->connected(); });
    }
    void receiving() override
    {
        post([](BulletinTransfer* t) { emit t->receiving(); });
    }
    void progress(std::int64_t received, std::int64_t announced) override
    {
        // Stored at once from the download thread, so bytesReceived() can be ahead of the progress
        // signals still queued.
        m_owner->m_received.store(received);
        m_owner->m_announced.store(announced);
        post([received, announced](BulletinTransfer* t) { emit t->progress(received, announced); });
    }
    // After the download's last event: the thread is at its end.
    void done()
    {
        // The worker posts this itself as its last act, so the join is short. m_result is read
        // only after it, and active() is already false in a handler of finished().
        post([](BulletinTransfer* t) {
            t->join();
            t->m_file.reset(); // a staging file not committed goes now
            t->m_active = false;
            emit t->finished(t->m_result);
        });
    }

private:
    template <typename F>
    void post(F f)
    {
        BulletinTransfer* owner = m_owner;
        const quint64 serial = m_serial;
        // Queued with the owner as context: dropped when the owner is gone.
        QMetaObject::invokeMethod(
            owner,
            [owner, serial, f] {
                // If download 3 is stopped, the serial becomes 4, and its events still in the
                // queue no longer match.
                if (owner->m_serial == serial && owner->m_active)
                    f(owner);
            },
            Qt::QueuedConnection);
    }

    BulletinTransfer* m_owner;
    quint64 m_serial;
};

BulletinTransfer::BulletinTransfer(QObject* parent) : QObject(parent) {}

BulletinTransfer::~BulletinTransfer()
{
    // Stopping first keeps the join from waiting for the whole download. A std::thread destroyed
    // while joinable would end the program.
    if (m_active)
        stop();
    join();
}

void BulletinTransfer::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

std::optional<TransferReport> BulletinTransfer::start(const TransferRequest& request)
{
    if (m_active)
        stop();
    join();
    ++m_serial;
    m_result = TransferReport{};
    m_received = 0;
    m_announced = 0;
    m_stop = false;
    try {
        // Made before the thread, so a file error returns directly to the caller.
        m_file = std::make_unique<StagedFile>(request.localPath);
    } catch (const CoreError& e) {
        TransferReport failed;
        failed.outcome = TransferOutcome::FileError;
        failed.path = request.localPath;
        failed.systemError = e.fault().systemError;
        failed.detail = e.what();
        return failed;
    }
    m_relay = std::make_unique<Relay>(this, m_serial);
    m_active = true;
    // The request is copied for the thread. Relay and file are borrowed, and stay alive because
    // they are replaced or released only after a join.
    m_worker = std::thread([this, request, relay = m_relay.get(), file = m_file.get()] {
        m_result = RunTransfer(request, *file, *relay, m_stop);
        relay->done();
    });
    return std::nullopt;
}

TransferReport BulletinTransfer::stop()
{
    if (!m_active)
        return m_result;
    m_stop = true;
    // Blocks until RunTransfer returns. If it had already ended, its own report is returned and
    // the queued finished() is dropped.
    join();
    m_active = false;
    ++m_serial; // the download's queued events are dropped
    m_file.reset();
    return m_result;
}

} // namespace brisowell::transfer
