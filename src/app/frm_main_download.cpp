// The download of a bulletin file: the observation-time dialog, the HTTP transfer through
// BulletinTransfer and the progress display of the main window.
#include "app/bulletin_transfer.h"
#include "app/frm_fetch.h"
#include "app/frm_main.h"
#include "app/progress_box.h"
#include "core/common/error.h"
#include "core/download/fetch_request.h"
#include "core/download/progress.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace brisowell::app {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The activity sign: a small arrow pointing down into a tray.
QPixmap activitySign(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 170), std::max(2, size / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const int m = size / 2;
    p.drawLine(m, size / 6, m, size * 2 / 3);
    p.drawLine(m, size * 2 / 3, m - size / 5, size * 2 / 3 - size / 5);
    p.drawLine(m, size * 2 / 3, m + size / 5, size * 2 / 3 - size / 5);
    p.drawLine(size / 6, size * 5 / 6, size * 5 / 6, size * 5 / 6);
    return pixmap;
}

qint64 localSecondsNow() { return QDateTime::currentSecsSinceEpoch(); }

} // namespace

void frmMain::createDownload()
{
    m_frmFetch = new frmFetch(this);
    m_transfer = new BulletinTransfer(this);
    m_timerTransfer = new QTimer(this);
    m_timerTransfer->setObjectName("timerTransfer");
    m_timerTransfer->setInterval(200);
    m_picTransfer->setPixmap(activitySign(px(465)));
    // The sign disappears at the next tick after the last block.
    connect(m_timerTransfer, &QTimer::timeout, this, [this] {
        m_picTransfer->hide();
        m_timerTransfer->stop();
    });
    connect(m_transfer, &BulletinTransfer::connected, this, &frmMain::onTransferConnected);
    connect(m_transfer, &BulletinTransfer::receiving, this,
            [this] { m_panelConnection->setText(qs(m_state.catalog.msgReceiving)); });
    connect(m_transfer, &BulletinTransfer::bodyWritten, this, &frmMain::onBodyWritten);
    connect(m_transfer, &BulletinTransfer::notFound, this, [this] {
        m_messages.beep();
        m_messages.warning(this, qs(m_state.catalog.msgNoReportsForTermin));
    });
    connect(m_transfer, &BulletinTransfer::closed, this, &frmMain::endOfTransfer);
    connect(m_transfer, &BulletinTransfer::socketError, this, &frmMain::onTransferError);
    connect(m_transfer, &BulletinTransfer::failed, this, &frmMain::onTransferFailed);
}

void frmMain::cmdFetchClick()
{
    if (m_transferActive) {
        m_transferActive = false;
        endOfTransfer();
        m_messages.warning(this, qs(m_state.catalog.msgTransferAborted));
        return;
    }

    m_frmFetch->adjustSize();
    m_frmFetch->move(geometry().center() - m_frmFetch->rect().center());
    if (m_frmFetch->exec() != QDialog::Accepted)
        return; // Cancel or Esc: nothing is fetched
    m_fetchFileName = qs(FetchFileName(m_frmFetch->year().toStdString(), m_frmFetch->month().toStdString(),
                                       m_frmFetch->day().toStdString(), m_frmFetch->hour().toStdString()));
    const std::string fetchUrl = m_state.settings.RemoteURL + m_state.settings.RemotePath + m_fetchFileName.toStdString();
    const std::string before = m_state.CurrentFile;
    if (!m_state.CurrentFile.empty())
        m_previousFile = m_state.CurrentFile;
    m_state.CurrentFile = m_state.settings.LocalPath + "/" + m_fetchFileName.toStdString();

    if (QFileInfo::exists(qs(m_state.CurrentFile))) {
        m_messages.beep();
        if (!m_messages.askYesNo(this, qs(m_state.CurrentFile + m_state.catalog.msgOverwritePrompt))) {
            // The table still shows the earlier file: keep that one current.
            m_state.CurrentFile = before;
            return;
        }
    }
    StartTransfer(fetchUrl, m_state.CurrentFile);
}

void frmMain::StartTransfer(const std::string& address, const std::string& localPath)
{
    const auto target = ChooseConnection(address, m_state.ProxyEnabled, m_state.settings.ProxyServer,
                                         m_state.settings.ProxyPort);
    if (!target) {
        // Nothing to connect to: say why instead of trying, and keep the earlier file.
        m_state.CurrentFile = m_previousFile;
        m_messages.warning(this, m_state.ProxyEnabled ? qs(m_state.catalog.msgProxyIncomplete)
                                                      : qs(m_state.catalog.msgUnusableAddress + address));
        return;
    }
    QString error;
    m_transferActive = true;
    if (!m_transfer->start(*target, qs(localPath), &error)) {
        m_transferActive = false;
        m_state.CurrentFile = m_previousFile;
        m_messages.beep();
        m_messages.errorBox(this, error, kErrorSource);
        return;
    }
    m_picProgbar->show();
    m_picProgbar->clear();
    m_panelConnection->setText(qs(m_state.catalog.msgConnecting));
    m_cmdFetch->setText("Stop");
    setDownloadMenusEnabled(false);
}

void frmMain::setDownloadMenusEnabled(bool enabled)
{
    m_mnuDatei->setEnabled(enabled);
    m_mnuEdit->setEnabled(enabled);
    m_mnuSettings->setEnabled(enabled);
}

void frmMain::onTransferConnected()
{
    m_panelConnection->setText(qs(m_state.catalog.msgConnected));
    m_transferStart = localSecondsNow();
}

void frmMain::onBodyWritten()
{
    const qint64 received = m_transfer->bytesReceived();
    const qint32 length = m_transfer->contentLength();
    const double rate = TransferRate(received, localSecondsNow() - m_transferStart);
    const QString separator = QLocale().decimalPoint();
    m_panelFile->setText(qs(ProgressText(m_fetchFileName.toStdString(), received, length, rate,
                                         separator.isEmpty() ? '.' : separator.at(0).toLatin1())));
    m_picProgbar->draw(static_cast<int>(std::min<qint64>(received, INT32_MAX)), 0, length);
    m_picTransfer->show();
    m_timerTransfer->start();
}

void frmMain::endOfTransfer()
{
    const bool gotBytes = m_transfer->finish();
    m_transferActive = false;
    m_panelConnection->clear();
    m_cmdFetch->setText(qs(m_state.catalog.msgFetchData));
    setDownloadMenusEnabled(true);
    m_picProgbar->hide();
    m_picTransfer->hide();
    m_timerTransfer->stop();
    if (gotBytes) {
        ReadData();
    } else {
        m_state.CurrentFile = m_previousFile;
    }
    if (m_state.CurrentFile.empty())
        return;
    m_panelFile->setText(qs(m_state.CurrentFile));
    m_cmdDisplay->setEnabled(true);
    m_mnuPrint->setEnabled(true);
}

void frmMain::onTransferError(int number, const QString& description)
{
    m_messages.warningTitled(this, QStringLiteral("Error"),
                             QStringLiteral("Error was occurred.\r\nError #: ") + QString::number(number)
                                 + QStringLiteral("\r\n") + description);
    if (m_transferActive)
        cmdFetchClick(); // the stop mode: end of transfer, then "Transfer abgebrochen"
}

void frmMain::onTransferFailed(const QString& description)
{
    // A response that cannot be stored as a bulletin: tell, then stop like the user would.
    m_messages.beep();
    m_messages.errorBox(this, description, kErrorSource);
    if (m_transferActive)
        cmdFetchClick();
}

} // namespace brisowell::app
