#include "app/dialogs/up_down.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace brisowell::app {

UpDown::UpDown(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    // Compared before adding, so a step near the limits of int cannot overflow.
    connect(m_up, &QToolButton::clicked, this,
            [this] { setValue(m_value > m_maximum - m_increment ? m_maximum : m_value + m_increment); });
    connect(m_down, &QToolButton::clicked, this,
            [this] { setValue(m_value < m_minimum + m_increment ? m_minimum : m_value - m_increment); });
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void UpDown::setValue(int value)
{
    const int held = std::clamp(value, m_minimum, m_maximum);
    if (held == m_value)
        return;
    m_value = held;
    if (m_buddy)
        m_buddy->setText(QString::number(m_value));
}

QSize UpDown::sizeHint() const
{
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {width, m_buddy ? m_buddy->sizeHint().height() : 2 * width};
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

} // namespace brisowell::app
