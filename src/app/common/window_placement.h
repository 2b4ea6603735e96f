#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace brisowell::app {

// Centres a window on the screen of its parent (the primary screen without one).
inline void centreOnScreen(QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

// An inner window rectangle moved and shrunk as little as needed for the window with its
// frame (frame: the outer size minus the inner) to lie inside the available area.
inline QRect ClampedToScreen(const QRect& inner, const QRect& available, const QSize& frame)
{
    QRect r = inner;
    r.setSize(r.size().boundedTo(available.size() - frame).expandedTo(QSize(1, 1)));
    const int maxLeft = available.right() + 1 - frame.width() - r.width();
    const int maxTop = available.bottom() + 1 - frame.height() - r.height();
    r.moveLeft(std::clamp(r.left(), available.left(), std::max(available.left(), maxLeft)));
    r.moveTop(std::clamp(r.top(), available.top(), std::max(available.top(), maxTop)));
    return r;
}

} // namespace brisowell::app
