#include "app/bulletin_transfer.h"

#include <QFileInfo>

#include <cstdio>

namespace brisowell::app {

BulletinTransfer::BulletinTransfer(QObject* parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_socket.write(m_request.data(), static_cast<qint64>(m_request.size()));
        emit connected();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &BulletinTransfer::onReadyRead);
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_active)
            return;
        onReadyRead(); // bytes that came with the close
        emit closed();
    });
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server's close after the response is the normal end, not an error.
        if (!m_active || error == QAbstractSocket::RemoteHostClosedError)
            return;
        emit socketError(static_cast<int>(error), m_socket.errorString());
    });
}

BulletinTransfer::~BulletinTransfer()
{
    m_socket.abort();
    m_file.close();
}

bool BulletinTransfer::start(const ConnectionTarget& target, const QString& localPath, QString* error)
{
    finish();
    m_localPath = localPath;
    m_file.setFileName(localPath + ".part");
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = m_file.fileName() + ": " + m_file.errorString();
        return false;
    }
    m_receiver = ResponseReceiver{};
    m_request = RequestText(target);
    m_bytesReceived = 0;
    m_failedReported = false;
    m_writeFailed = false;
    m_active = true;
    m_socket.connectToHost(QString::fromStdString(target.ConnectHost), target.port);
    return true;
}

void BulletinTransfer::onReadyRead()
{
    // The first block is at most 400 bytes; what else is waiting is handled at once as the
    // next arrival, since readyRead comes again only for new bytes.
    while (m_active && m_socket.bytesAvailable() > 0) {
        emit receiving();
        const bool header = m_receiver.awaitingHeader();
        const QByteArray block = header ? m_socket.read(ResponseReceiver::kFirstBlockLimit) : m_socket.readAll();
        const auto result = m_receiver.feed(std::string_view(block.constData(), static_cast<std::size_t>(block.size())));
        if (!result.body.empty())
            write(result.body);
        if (result.notFound)
            emit notFound();
        if (m_receiver.state() == ResponseReceiver::State::Failed && !m_failedReported) {
            m_failedReported = true;
            emit failed(QString::fromStdString(m_receiver.failure()));
            return;
        }
        if (!header && m_receiver.state() == ResponseReceiver::State::Body)
            emit bodyWritten();
    }
}

void BulletinTransfer::write(const std::string& bytes)
{
    if (m_file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        m_writeFailed = true;
        if (!m_failedReported) {
            m_failedReported = true;
            emit failed(m_file.fileName() + ": " + m_file.errorString());
        }
        return;
    }
    m_bytesReceived += static_cast<qint64>(bytes.size());
}

bool BulletinTransfer::finish()
{
    m_active = false;
    m_socket.abort();
    if (!m_file.isOpen())
        return false;
    // A part file that did not receive every byte (a full disk) must not take the place of
    // a complete bulletin; bytes that are missing because the connection broke are another
    // matter: what arrived is kept.
    if (!m_file.flush())
        m_writeFailed = true;
    m_file.close();
    const QString part = m_file.fileName();
    if (m_writeFailed || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        return false;
    }
    // rename(2) replaces the old file in one step; what arrived is kept either way.
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(m_localPath).constData()) == 0;
}

} // namespace brisowell::app
