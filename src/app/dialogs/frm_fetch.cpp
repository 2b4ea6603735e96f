#include "app/dialogs/frm_fetch.h"

#include "app/common/user_messages.h"
#include "core/common/date_time.h"
#include "core/download/fetch_request.h"
#include "core/presentation/catalog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisowell::app {
namespace {

QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

} // namespace

frmFetch::frmFetch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_timeFrame(new QGroupBox(this)),
      m_cmbJahr(new QComboBox(m_timeFrame)),
      m_cmbMonat(new QComboBox(m_timeFrame)),
      m_cmbTag(new QComboBox(m_timeFrame)),
      m_cmbStunde(new QComboBox(m_timeFrame)),
      m_yearLabel(new QLabel(m_timeFrame)),
      m_monthLabel(new QLabel(m_timeFrame)),
      m_dayLabel(new QLabel(m_timeFrame)),
      m_hourLabel(new QLabel(m_timeFrame)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_cmdOK(m_buttons->button(QDialogButtonBox::Ok)),
      m_cmdCancel(m_buttons->button(QDialogButtonBox::Cancel))
{
    setObjectName("frmFetch");
    setWindowTitle(applicationTitle());
    m_timeFrame->setObjectName("Frame1");
    m_cmbJahr->setObjectName("cmbJahr");
    m_cmbMonat->setObjectName("cmbMonat");
    m_cmbTag->setObjectName("cmbTag");
    m_cmbStunde->setObjectName("cmbStunde");
    m_yearLabel->setObjectName("Label1");
    m_monthLabel->setObjectName("Label2");
    m_dayLabel->setObjectName("Label3");
    m_hourLabel->setObjectName("Label4");
    m_buttons->setObjectName("buttons");
    m_cmdOK->setObjectName("cmdOK");
    m_cmdOK->setDefault(true);
    m_cmdCancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(m_timeFrame);
    const std::pair<QComboBox*, QLabel*> rows[] = {
        {m_cmbJahr, m_yearLabel}, {m_cmbMonat, m_monthLabel}, {m_cmbTag, m_dayLabel}, {m_cmbStunde, m_hourLabel}};
    int r = 0;
    for (const auto& [combo, label] : rows) {
        grid->addWidget(combo, r, 0);
        grid->addWidget(label, r++, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_timeFrame);
    layout->addWidget(m_buttons);
    // The lists make a narrow dialog, and a window manager cuts a title wider than its window
    // ("Brisow… .0.25"). Title bars often use a larger bold font: room for the title in one
    // half again as large, with the window icon and up to three buttons beside it.
    QFont titleFont = font();
    titleFont.setBold(true);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    else
        titleFont.setPixelSize(titleFont.pixelSize() * 3 / 2);
    const QFontMetrics title(titleFont);
    setMinimumWidth(title.horizontalAdvance(windowTitle()) + 4 * title.height());
    // Both only hide the dialog, so it keeps the last choice; Esc and the close box
    // reject it like Cancel, and nothing is fetched then.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A change of year, month or day changes which later items would lie in the future.
    for (QComboBox* list : {m_cmbJahr, m_cmbMonat, m_cmbTag})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { limitLists(); });
    // Until a language is loaded, the captions it was designed with.
    applyCaptions(modMetdic_de::DesignCaptions());
}

// Archives reach back to the years of this century; the newest year first.
QStringList frmFetch::years(const DateTime& now)
{
    QStringList items;
    for (int y = now.year(); y >= kFirstYear; --y)
        items << QString::number(y);
    return items;
}

void frmFetch::fillLists(const DateTime& now)
{
    m_now = now.secondsSinceEpoch;
    m_filling = true;
    m_cmbJahr->clear();
    m_cmbJahr->addItems(years(now));
    m_filling = false;
    const DateTime latest = LatestMainHour(now);
    m_cmbJahr->setCurrentText(QString::number(latest.year()));
    m_cmbMonat->clear();
    m_cmbMonat->addItem(twoDigits(latest.month()));
    m_cmbTag->clear();
    m_cmbTag->addItem(twoDigits(latest.day()));
    m_cmbStunde->clear();
    m_cmbStunde->addItem(twoDigits(latest.hour()));
    limitLists();
}

void frmFetch::advanceTo(const DateTime& now)
{
    if (now.secondsSinceEpoch <= m_now)
        return;
    const QString year = m_cmbJahr->currentText();
    m_now = now.secondsSinceEpoch;
    m_filling = true;
    fillKeeping(m_cmbJahr, years(now), year);
    m_filling = false;
    limitLists();
}

void frmFetch::fillKeeping(QComboBox* list, const QStringList& items, const QString& wanted)
{
    list->clear();
    list->addItems(items);
    const int at = items.indexOf(wanted);
    // Lists run upward except the years: the latest time is the last month, day, hour but the
    // first year.
    list->setCurrentIndex(at >= 0 ? at : (list == m_cmbJahr ? 0 : static_cast<int>(items.size()) - 1));
}

void frmFetch::limitLists()
{
    if (m_filling)
        return;
    m_filling = true;
    const DateTime now{m_now};
    const bool thisYear = m_cmbJahr->currentText() == QString::number(now.year());
    QStringList months;
    for (int m = 1; m <= (thisYear ? now.month() : 12); ++m)
        months << twoDigits(m);
    fillKeeping(m_cmbMonat, months, m_cmbMonat->currentText());

    const bool thisMonth = thisYear && m_cmbMonat->currentText() == twoDigits(now.month());
    // Only days the month has: there is no file of 31 February to ask for.
    const int lastDay = DateTime::FromParts(m_cmbJahr->currentText().toInt(), m_cmbMonat->currentText().toInt() + 1,
                                            0, 0, 0, 0)
                            .day();
    QStringList days;
    for (int d = 1; d <= (thisMonth ? now.day() : lastDay); ++d)
        days << twoDigits(d);
    fillKeeping(m_cmbTag, days, m_cmbTag->currentText());

    const bool today = thisMonth && m_cmbTag->currentText() == twoDigits(now.day());
    QStringList hours;
    for (int h = 0; h <= 21 && (!today || h <= now.hour()); h += 3)
        hours << twoDigits(h);
    fillKeeping(m_cmbStunde, hours, m_cmbStunde->currentText());
    m_filling = false;
}

void frmFetch::applyCaptions(const CatalogCaptions& c)
{
    m_yearLabel->setText(QString::fromStdString(c.fetchLabel1));
    m_monthLabel->setText(QString::fromStdString(c.fetchLabel2));
    m_dayLabel->setText(QString::fromStdString(c.fetchLabel3));
    m_hourLabel->setText(QString::fromStdString(c.fetchLabel4));
    m_timeFrame->setTitle(QString::fromStdString(c.fetchFrame1));
    // The box's own texts would follow Qt's translation, not the program's language.
    m_cmdOK->setText(QString::fromStdString(c.fetchOk));
    m_cmdCancel->setText(QString::fromStdString(c.fetchCancel));
}

QString frmFetch::year() const { return m_cmbJahr->currentText(); }
QString frmFetch::month() const { return m_cmbMonat->currentText(); }
QString frmFetch::day() const { return m_cmbTag->currentText(); }
QString frmFetch::hour() const { return m_cmbStunde->currentText(); }

} // namespace brisowell::app
