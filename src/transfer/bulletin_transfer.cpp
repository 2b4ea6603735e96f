#include "transfer/bulletin_transfer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>

namespace brisowell::transfer {
namespace {

std::string str(const QString& s) { return s.toStdString(); }

int statusOf(QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccess(int status) { return status >= 200 && status < 300; }

// Qt's HTTP/1 code takes a connection that closes during a body without a length (chunked
// or close-delimited) for the body's end, so a cut there would pass for a complete answer.
// A bulletin file ends with the end-of-text mark of its last bulletin (line ends may
// follow), which a cut almost never leaves in place: an answer without a length must end so.
bool endsLikeABulletinFile(const QByteArray& tail)
{
    qsizetype end = tail.size();
    while (end > 0 && (tail[end - 1] == '\r' || tail[end - 1] == '\n' || tail[end - 1] == ' ' || tail[end - 1] == '\0'))
        --end;
    return end > 0 && tail[end - 1] == '\x03';
}

} // namespace

BulletinTransfer::BulletinTransfer(QObject* parent) : QObject(parent)
{
    m_manager.setAutoDeleteReplies(false);
    m_manager.setStrictTransportSecurityEnabled(false);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { end(TransferOutcome::Timeout); });
}

BulletinTransfer::~BulletinTransfer()
{
    m_silent = true;
    if (m_reply)
        stop();
}

std::optional<TransferReport> BulletinTransfer::start(const TransferRequest& request)
{
    if (m_reply)
        stop();
    ++m_serial;
    m_request = request;
    m_report = TransferReport{};
    m_report.host = str(request.url.host());
    m_report.path = str(QDir::toNativeSeparators(request.localPath));
    m_sslErrors.clear();
    m_tail.clear();
    m_headSeen = false;
    m_ending = false;
    m_silent = false;

    // The new content goes to a file of its own in the same folder (opened exclusively, so
    // nothing placed there beforehand is followed) and takes the bulletin's name in one
    // rename, only at commit().
    m_file = std::make_unique<QSaveFile>(request.localPath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_report.outcome = TransferOutcome::FileError;
        m_report.detail = str(m_file->errorString());
        m_file.reset();
        return m_report;
    }

    QNetworkRequest http(request.url);
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    http.setMaximumRedirectsAllowed(kMaxRedirects);
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    http.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Accept-Encoding is left to Qt: it then asks for gzip and deflate and decodes them.
    if (!request.extraCaCertificates.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + request.extraCaCertificates);
        http.setSslConfiguration(tls);
    }
    m_manager.setProxy(request.proxy);

    m_reply = m_manager.get(http);
    m_reply->setReadBufferSize(kReadBufferSize);
    connect(m_reply, &QNetworkReply::requestSent, this, [this] {
        m_idle.start();
        emit connected();
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &BulletinTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &BulletinTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &BulletinTransfer::onFinished);
    connect(m_reply, &QNetworkReply::redirected, this, [this] { m_idle.start(); });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this] { m_idle.start(); });
    // Certificate errors are collected for the message and never ignored: the handshake fails.
    connect(m_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            m_sslErrors << e.errorString();
    });
    m_idle.setInterval(std::max(1, request.timeoutSeconds) * 1000);
    m_idle.start();
    return std::nullopt;
}

TransferReport BulletinTransfer::stop()
{
    if (!m_reply)
        return m_report;
    m_silent = true;
    end(TransferOutcome::Stopped);
    return m_report;
}

bool BulletinTransfer::headAccepted()
{
    if (m_headSeen)
        return isSuccess(m_report.status);
    const int status = statusOf(m_reply);
    // A redirect is Qt's to follow; what it ends with comes as the next header or an error.
    if (status == 0 || (status >= 300 && status < 400))
        return false;
    m_headSeen = true;
    m_report.status = status;
    m_report.reason = str(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    emit receiving();
    if (status == 404 || status == 410) {
        end(TransferOutcome::NotFound);
        return false;
    }
    if (!isSuccess(status)) {
        end(TransferOutcome::HttpStatus);
        return false;
    }
    // The announced length counts the body as sent; a compressed body is longer once decoded,
    // and Qt checks the compressed length itself.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const bool encoded = !m_reply->rawHeader("Content-Encoding").isEmpty()
                         && m_reply->rawHeader("Content-Encoding").toLower() != "identity";
    if (length.isValid()) {
        const qint64 announced = length.toLongLong();
        if (announced > m_request.maxBytes) {
            m_report.limit = m_request.maxBytes;
            end(TransferOutcome::TooLarge);
            return false;
        }
        if (!encoded)
            m_report.expected = announced;
    }
    return true;
}

void BulletinTransfer::onMetaData()
{
    m_idle.start();
    if (m_reply && !m_ending)
        headAccepted();
}

void BulletinTransfer::onReadyRead()
{
    if (!m_reply || m_ending)
        return;
    m_idle.start();
    if (!headAccepted())
        return;
    // One buffer for the life of the transfer: the blocks are copied once, into the file.
    m_block.resize(256 * 1024);
    char* block = m_block.data();
    bool wrote = false;
    while (m_reply && !m_ending && m_reply->bytesAvailable() > 0) {
        const qint64 n = m_reply->read(block, m_block.size());
        if (n <= 0)
            break;
        if (m_report.received + n > m_request.maxBytes) {
            m_report.limit = m_request.maxBytes;
            end(TransferOutcome::TooLarge);
            return;
        }
        if (m_file->write(block, n) != n) {
            m_report.detail = str(m_file->errorString());
            end(TransferOutcome::FileError);
            return;
        }
        m_report.received += n;
        m_tail = (m_tail + QByteArray(block + std::max<qint64>(0, n - 16), std::min<qint64>(n, 16))).right(16);
        wrote = true;
    }
    if (wrote)
        emit progress(m_report.received, contentLength());
}

void BulletinTransfer::end(TransferOutcome outcome)
{
    if (!m_reply || m_ending)
        return;
    m_ending = true;
    m_report.outcome = outcome;
    if (outcome == TransferOutcome::Timeout)
        m_report.limit = m_request.timeoutSeconds;
    // abort() ends the reply at once (finished comes from within it); conclude() covers a
    // reply that had already finished or failed, which must not be aborted again.
    if (!m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError)
        m_reply->abort();
    conclude();
}

void BulletinTransfer::onFinished()
{
    if (!m_reply)
        return;
    if (!m_ending) {
        // The reply's own end: whatever is still buffered belongs to the body.
        if (m_reply->error() == QNetworkReply::NoError)
            onReadyRead();
        if (!m_ending) {
            m_ending = true;
            classifyError();
        }
    }
    conclude();
}

// Decides how a reply that ended by itself went.
void BulletinTransfer::classifyError()
{
    const QNetworkReply::NetworkError error = m_reply->error();
    const int status = statusOf(m_reply);
    if (status != 0 && !m_headSeen) {
        m_report.status = status;
        m_report.reason = str(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    m_report.detail = str(m_reply->errorString());
    m_report.networkError = static_cast<int>(error);
    switch (error) {
    case QNetworkReply::NoError:
        if (status == 404 || status == 410)
            m_report.outcome = TransferOutcome::NotFound;
        else if (!isSuccess(status))
            m_report.outcome = TransferOutcome::HttpStatus; // a redirect without a target, 1xx ...
        else if (m_report.expected >= 0 && m_report.received != m_report.expected)
            m_report.outcome = TransferOutcome::Incomplete;
        else if (m_report.expected < 0 && !endsLikeABulletinFile(m_tail))
            m_report.outcome = TransferOutcome::Incomplete;
        else
            m_report.outcome = TransferOutcome::Stored;
        return;
    case QNetworkReply::SslHandshakeFailedError:
        m_report.outcome = TransferOutcome::CertificateError;
        if (!m_sslErrors.isEmpty())
            m_report.detail = str(m_sslErrors.join("; "));
        return;
    case QNetworkReply::InsecureRedirectError:
        m_report.outcome = TransferOutcome::InsecureRedirect;
        return;
    case QNetworkReply::TooManyRedirectsError:
        m_report.outcome = TransferOutcome::TooManyRedirects;
        return;
    case QNetworkReply::OperationCanceledError:
        m_report.outcome = TransferOutcome::Stopped;
        return;
    default:
        break;
    }
    if (m_headSeen && isSuccess(m_report.status)) {
        // The answer had begun: a connection that broke, a body cut or malformed.
        m_report.outcome = TransferOutcome::Incomplete;
    } else if (status == 404 || status == 410) {
        m_report.outcome = TransferOutcome::NotFound;
    } else if (status != 0 && !isSuccess(status)) {
        m_report.outcome = TransferOutcome::HttpStatus;
    } else {
        m_report.outcome = TransferOutcome::NetworkError;
    }
}

void BulletinTransfer::conclude()
{
    if (!m_reply)
        return;
    m_idle.stop();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    reply->deleteLater();

    if (m_report.outcome == TransferOutcome::Stored) {
        if (!m_file->commit()) {
            m_report.outcome = TransferOutcome::FileError;
            m_report.detail = str(m_file->errorString());
        }
    } else {
        m_file->cancelWriting();
    }
    m_file.reset();

    if (m_silent)
        return;
    // From the event loop, after the reply's own signal handler has returned.
    const TransferReport report = m_report;
    QTimer::singleShot(0, this, [this, report, serial = m_serial] {
        if (serial == m_serial && !m_reply)
            emit finished(report);
    });
}

} // namespace brisowell::transfer
