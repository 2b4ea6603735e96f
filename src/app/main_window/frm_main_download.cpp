// The download of a bulletin file: the observation-time dialog, the transfer (the shared
// BulletinTransfer on Qt's network stack) and the progress display of the main window.
#include "app/common/qt_text.h"
#include "app/dialogs/frm_fetch.h"
#include "app/main_window/frm_main.h"
#include "app/main_window/progress_box.h"
#include "core/common/error.h"
#include "core/download/fetch_request.h"
#include "transfer/bulletin_transfer.h"
#include "transfer/download_plan.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace brisowell::app {
namespace {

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

} // namespace

void frmMain::createDownload()
{
    m_frmFetch = new frmFetch(this);
    m_timerTransfer = new QTimer(this);
    m_timerTransfer->setObjectName("timerTransfer");
    m_timerTransfer->setInterval(200);
    m_picTransfer->setPixmap(activitySign(px(465)));
    // The sign disappears at the next tick after the last block.
    connect(m_timerTransfer, &QTimer::timeout, this, [this] {
        m_picTransfer->hide();
        m_timerTransfer->stop();
    });
    transfer::BulletinTransfer* transfer = m_download.transfer();
    connect(transfer, &transfer::BulletinTransfer::connected, this, &frmMain::onTransferConnected);
    connect(transfer, &transfer::BulletinTransfer::receiving, this,
            [this] { m_panelConnection->setText(qs(m_state.catalog.msgReceiving)); });
    connect(transfer, &transfer::BulletinTransfer::progress, this, &frmMain::onBodyWritten);
    connect(transfer, &transfer::BulletinTransfer::finished, this, &frmMain::onTransferFinished);
}

void frmMain::cmdFetchClick()
{
    if (m_download.active()) {
        // Stop: the reply ends before anything is shown; what arrived is discarded, so an
        // earlier file of this name stays whole.
        m_download.stop();
        endOfTransfer(false);
        m_messages.warning(this, qs(m_state.catalog.msgTransferAborted));
        return;
    }

    m_frmFetch->advanceTo(utcNow());
    m_frmFetch->adjustSize();
    m_frmFetch->move(geometry().center() - m_frmFetch->rect().center());
    if (m_frmFetch->exec() != QDialog::Accepted)
        return; // Cancel or Esc: nothing is fetched
    const ObservationTexts time{m_frmFetch->year().toStdString(), m_frmFetch->month().toStdString(),
                                m_frmFetch->day().toStdString(), m_frmFetch->hour().toStdString()};

    // Nothing usable to ask for: say why instead of trying; the current file stays current.
    const auto proxy = ChooseProxy(m_state.settings.UseProxy, m_state.settings.ProxyServer, m_state.settings.ProxyPort);
    std::optional<transfer::DownloadPlan> plan;
    try {
        if (!proxy)
            throw CoreError(m_state.catalog.download.msgBadProxy);
        plan = transfer::PlanDownload(transfer::OptionsFromSettings(m_state.settings, *proxy), time,
                                      m_state.settings.LocalPath, m_state.catalog);
    } catch (const CoreError& e) {
        m_messages.beep();
        m_messages.warning(this, faultText(e, m_state.catalog));
        return;
    }

    // The shown file stays current until the new one is stored and decoded with reports
    // (the session keeps it).
    const std::string& target = plan->request.localPath;
    if (QFileInfo::exists(qs(target))) {
        m_messages.beep();
        if (!m_messages.askYesNo(this, qs(target + m_state.catalog.msgOverwritePrompt)))
            return;
    }
    m_downloadTarget = target;
    StartTransfer(*plan);
}

void frmMain::StartTransfer(const transfer::DownloadPlan& plan)
{
    if (const auto failure = m_download.start(plan)) {
        m_messages.beep();
        m_messages.warning(this, qs(TransferMessage(*failure, m_state.catalog)));
        return;
    }
    m_picProgbar->show();
    m_picProgbar->clear();
    m_panelConnection->setText(qs(m_state.catalog.msgConnecting));
    m_cmdFetch->setText(qs(m_state.catalog.captions.cmdStop));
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
    m_download.connectedNow();
}

void frmMain::onBodyWritten(qint64 received, qint64 length)
{
    m_panelFile->setText(qs(m_download.progressText(received, length, m_state.catalog)));
    // The bar works in 32 bits; beyond that (never for a bulletin) it stays as it is.
    if (length > 0 && length <= INT32_MAX)
        m_picProgbar->draw(static_cast<int>(received), 0, static_cast<int>(length));
    m_picTransfer->show();
    m_timerTransfer->start();
}

// Runs from the event loop after the reply is gone (BulletinTransfer::finished is queued),
// so the boxes below cannot hold up a reply that still delivers.
void frmMain::onTransferFinished(const TransferReport& report)
{
    if (!m_download.end())
        return; // Stop has ended it already
    const bool stored = report.outcome == TransferOutcome::Stored;
    endOfTransfer(stored);
    switch (report.outcome) {
    case TransferOutcome::Stored:
        return;
    case TransferOutcome::NotFound:
        m_messages.beep();
        m_messages.warning(this, qs(m_state.catalog.msgNoReportsForTermin));
        return;
    default:
        m_messages.beep();
        m_messages.warning(this, qs(TransferMessage(report, m_state.catalog)));
        return;
    }
}

void frmMain::endOfTransfer(bool stored)
{
    m_download.end();
    m_panelConnection->clear();
    m_cmdFetch->setText(qs(m_state.catalog.captions.cmdFetch));
    setDownloadMenusEnabled(true);
    m_picProgbar->hide();
    m_picTransfer->hide();
    m_timerTransfer->stop();
    if (stored)
        ReadFile(m_downloadTarget);
    // The panel showed the transfer; it names the shown file again (the current one while
    // no table is shown).
    const std::string& shownFile = m_session.shown().file;
    m_panelFile->setText(qs(shownFile.empty() ? m_state.CurrentFile : shownFile));
    if (m_state.CurrentFile.empty())
        return;
    m_cmdDisplay->setEnabled(true);
    m_mnuPrint->setEnabled(true);
}

} // namespace brisowell::app
