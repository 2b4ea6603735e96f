#pragma once

#include "core/download/fetch_request.h"
#include "core/download/response_receiver.h"

#include <QFile>
#include <QObject>
#include <QTcpSocket>

namespace brisowell::app {

// One HTTP download over a QTcpSocket: connected, readyRead, disconnected and
// errorOccurred stand for the socket events Connect, DataArrival, Close and Error.
// The body goes to "<file>.part" and replaces the file only when something arrived, so
// a failed download never destroys the bulletin that was there.
class BulletinTransfer final : public QObject {
    Q_OBJECT
public:
    explicit BulletinTransfer(QObject* parent = nullptr);
    ~BulletinTransfer() override;

    // Opens the part file and connects; false with a description when the file cannot
    // be opened.
    bool start(const ConnectionTarget& target, const QString& localPath, QString* error);

    // Closes the socket and the part file. Returns true when bytes arrived and all of them
    // were written; the part file then replaces the local file, otherwise it is removed.
    bool finish();

    bool active() const { return m_active; }
    qint64 bytesReceived() const { return m_bytesReceived; }
    qint32 contentLength() const { return m_receiver.contentLength(); }
    bool awaitingHeader() const { return m_receiver.awaitingHeader(); }
    const std::string& requestSent() const { return m_request; }
    QTcpSocket* socket() { return &m_socket; }

signals:
    void connected();       // the request is sent
    void receiving();       // a block arrived
    void bodyWritten();     // a body block went to the file (not for the header block)
    void notFound();        // the server has no such file
    void closed();          // the server closed the connection: the end of the transfer
    void socketError(int number, const QString& description);
    void failed(const QString& description); // a broken response or a file that cannot be written

private:
    void onReadyRead();
    void write(const std::string& bytes);

    QTcpSocket m_socket;
    QFile m_file;
    QString m_localPath;
    ResponseReceiver m_receiver;
    std::string m_request;
    qint64 m_bytesReceived = 0;
    bool m_active = false;
    bool m_failedReported = false;
    bool m_writeFailed = false; // the part file misses bytes that arrived
};

} // namespace brisowell::app
