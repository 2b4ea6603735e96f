#pragma once

#include "core/download/transfer_outcome.h"

#include <QList>
#include <QNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>


namespace brisowell::transfer {

// What one download asks for.
struct TransferRequest {
    QUrl url;
    QString localPath;                 // the bulletin file; replaced only by a complete answer
    QNetworkProxy proxy{QNetworkProxy::NoProxy};
    QList<QSslCertificate> extraCaCertificates; // trusted beside the system's
    int timeoutSeconds = 30;           // without any data, the download ends
    qint64 maxBytes = 64 * 1024 * 1024;
};

// One download on QNetworkAccessManager. The body streams through a bounded read buffer
// into a QSaveFile, which replaces the local file only when the answer was a complete 2xx
// answer; every other end discards what arrived and leaves the file as it was. finished()
// comes from the event loop after the reply is gone, so its handler may open a message box
// without the network delivering into this transfer meanwhile.
class BulletinTransfer final : public QObject {
    Q_OBJECT
public:
    // Bytes the reply may hold unread; the network waits while it is full.
    static constexpr qint64 kReadBufferSize = 1024 * 1024;

    explicit BulletinTransfer(QObject* parent = nullptr);
    ~BulletinTransfer() override;

    // Opens the save file and sends the request; nothing when it went out. The report of why
    // when the local file cannot be opened: nothing is sent then and no finished() follows.
    std::optional<TransferReport> start(const TransferRequest& request);

    // Ends a running download at once: nothing is stored, no finished() follows. The report
    // says Stopped.
    TransferReport stop();

    bool active() const { return m_reply != nullptr; }
    qint64 bytesReceived() const { return m_report.received; }
    // The announced length of the body, 0 when none was announced (or it is compressed).
    qint64 contentLength() const { return m_report.expected > 0 ? m_report.expected : 0; }
    QNetworkAccessManager* manager() { return &m_manager; }

signals:
    void connected();                       // the request went out
    void receiving();                       // the answer's header arrived
    void progress(qint64 received, qint64 contentLength); // a body block went to the file
    void finished(const brisowell::TransferReport& report);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void end(TransferOutcome outcome);
    void conclude();
    void classifyError();
    bool headAccepted();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QTimer m_idle;
    TransferRequest m_request;
    TransferReport m_report;
    QStringList m_sslErrors;
    QByteArray m_block;       // read buffer
    QByteArray m_tail;        // the last bytes of the body, for answers without a length
    bool m_headSeen = false;
    bool m_ending = false;    // end() decided the outcome; the reply's own end is ignored
    bool m_silent = false;    // stop(): no finished()
    quint64 m_serial = 0;     // counts start(), so a late finished() of an earlier download is dropped
};

} // namespace brisowell::transfer
