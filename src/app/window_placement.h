#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

} // namespace brisowell::app
