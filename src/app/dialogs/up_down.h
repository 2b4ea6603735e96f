#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace brisowell::app {

// An up-down spinner bound to a text box: an arrow click changes the value by the step
// within the limits and writes it into the box; the box's owner sets the value back from
// the text.
class UpDown final : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setIncrement(int increment) { m_increment = increment; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int increment() const { return m_increment; }
    int value() const { return m_value; }
    // Held within the limits; a changed value is written into the text box.
    void setValue(int value);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    // As tall as its text box, as wide as the style's scroll bar.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum = 0;
    int m_maximum = 10;
    int m_increment = 1;
    int m_value = 0;
};

} // namespace brisowell::app
