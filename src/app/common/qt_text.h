#pragma once

// Small pieces every window uses between the core's UTF-8 texts and Qt.

#include <QApplication>
#include <QString>

#include <string_view>

namespace brisowell::app {

// A core text (UTF-8) as a QString.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Shows a busy pointer over the whole program while it lives.
class BusyCursor {
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) { QApplication::setOverrideCursor(shape); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace brisowell::app
