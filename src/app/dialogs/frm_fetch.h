#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QDialogButtonBox;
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

    // Fills the lists from the current UTC time: every year from this one back to 2000, the
    // months, the days the chosen month has, the eight synoptic hours, none of them later
    // than utcNow; selects the most
    // recent main synoptic hour (00, 06, 12, 18) that has passed.
    void fillLists(const DateTime& utcNow);
    // Moves the latest time offered on to utcNow before the dialog opens again, keeping the
    // user's last choice.
    void advanceTo(const DateTime& utcNow);
    void applyCaptions(const CatalogCaptions& captions);

    QString year() const;
    QString month() const;
    QString day() const;
    QString hour() const;

private:
    // Refills month, day and hour so that no time after m_now is offered; the texts chosen
    // stay chosen where the new list has them, otherwise the latest item is.
    void limitLists();
    void fillKeeping(QComboBox* list, const QStringList& items, const QString& wanted);
    static QStringList years(const DateTime& now);
    static constexpr int kFirstYear = 2000;

    std::int64_t m_now = 0; // seconds since the epoch, UTC
    bool m_filling = false;
    QGroupBox* m_timeFrame;
    QComboBox* m_cmbJahr;
    QComboBox* m_cmbMonat;
    QComboBox* m_cmbTag;
    QComboBox* m_cmbStunde;
    QLabel* m_yearLabel;
    QLabel* m_monthLabel;
    QLabel* m_dayLabel;
    QLabel* m_hourLabel;
    QDialogButtonBox* m_buttons;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};

} // namespace brisowell::app
