#include "app/frm_fetch.h"

#include "core/decoding/date_time.h"
#include "app/user_messages.h"
#include "core/presentation/catalog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisowell::app {
namespace {

QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

} // namespace

frmFetch::frmFetch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_frame1(new QGroupBox("Termin (UTC)", this)),
      m_cmbJahr(new QComboBox(m_frame1)),
      m_cmbMonat(new QComboBox(m_frame1)),
      m_cmbTag(new QComboBox(m_frame1)),
      m_cmbStunde(new QComboBox(m_frame1)),
      m_label1(new QLabel("Jahr", m_frame1)),
      m_label2(new QLabel("Monat", m_frame1)),
      m_label3(new QLabel("Tag", m_frame1)),
      m_label4(new QLabel("Stunde", m_frame1)),
      m_cmdOK(new QPushButton("OK", this)),
      m_cmdCancel(new QPushButton(this))
{
    setObjectName("frmFetch");
    setWindowTitle(applicationTitle());
    m_frame1->setObjectName("Frame1");
    m_cmbJahr->setObjectName("cmbJahr");
    m_cmbMonat->setObjectName("cmbMonat");
    m_cmbTag->setObjectName("cmbTag");
    m_cmbStunde->setObjectName("cmbStunde");
    m_label1->setObjectName("Label1");
    m_label2->setObjectName("Label2");
    m_label3->setObjectName("Label3");
    m_label4->setObjectName("Label4");
    m_cmdOK->setObjectName("cmdOK");
    m_cmdOK->setDefault(true);
    m_cmdCancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(m_frame1);
    const std::pair<QComboBox*, QLabel*> rows[] = {
        {m_cmbJahr, m_label1}, {m_cmbMonat, m_label2}, {m_cmbTag, m_label3}, {m_cmbStunde, m_label4}};
    int r = 0;
    for (const auto& [combo, label] : rows) {
        grid->addWidget(combo, r, 0);
        grid->addWidget(label, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addLayout(buttons);
    // Both only hide the dialog, so it keeps the last choice; Esc and the close box
    // reject it like Cancel, and nothing is fetched then.
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFetch::fillLists(const DateTime& now)
{
    m_cmbJahr->clear();
    m_cmbJahr->addItems({QString::number(now.year()), QString::number(now.year() - 1)});
    m_cmbMonat->clear();
    for (int m = 1; m <= 12; ++m)
        m_cmbMonat->addItem(twoDigits(m));
    m_cmbTag->clear();
    for (int d = 1; d <= 31; ++d)
        m_cmbTag->addItem(twoDigits(d));
    m_cmbStunde->clear();
    for (int h = 0; h <= 21; h += 3)
        m_cmbStunde->addItem(twoDigits(h));
    m_cmbJahr->setCurrentIndex(0);
    m_cmbMonat->setCurrentIndex(now.month() - 1);
    m_cmbTag->setCurrentIndex(now.day() - 1);
    m_cmbStunde->setCurrentIndex(0);
}

void frmFetch::applyCaptions(const CatalogCaptions& c)
{
    m_label1->setText(QString::fromStdString(c.fetchLabel1));
    m_label2->setText(QString::fromStdString(c.fetchLabel2));
    m_label3->setText(QString::fromStdString(c.fetchLabel3));
    m_label4->setText(QString::fromStdString(c.fetchLabel4));
    m_frame1->setTitle(QString::fromStdString(c.fetchFrame1));
    m_cmdCancel->setText(QString::fromStdString(c.fetchCancel));
}

QString frmFetch::year() const { return m_cmbJahr->currentText(); }
QString frmFetch::month() const { return m_cmbMonat->currentText(); }
QString frmFetch::day() const { return m_cmbTag->currentText(); }
QString frmFetch::hour() const { return m_cmbStunde->currentText(); }

} // namespace brisowell::app
