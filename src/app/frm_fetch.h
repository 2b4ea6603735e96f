#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace brisowell {
struct CatalogCaptions;
struct DateTime;
}

namespace brisowell::app {

// The observation-time dialog: year, month, day and hour of the bulletin to fetch, with OK
// and Cancel (also Esc). It is created once and only hidden, so it shows the last choice
// at the next download; exec() tells whether a time was chosen.
class frmFetch final : public QDialog {
    Q_OBJECT
public:
    explicit frmFetch(QWidget* parent = nullptr);

    // Fills the lists from the current UTC time: this year and the one before, months,
    // days 01-31, the eight synoptic hours; selects today and "00".
    void fillLists(const DateTime& utcNow);
    void applyCaptions(const CatalogCaptions& captions);

    QString year() const;
    QString month() const;
    QString day() const;
    QString hour() const;

private:
    QGroupBox* m_frame1;
    QComboBox* m_cmbJahr;
    QComboBox* m_cmbMonat;
    QComboBox* m_cmbTag;
    QComboBox* m_cmbStunde;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QLabel* m_label4;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};

} // namespace brisowell::app
