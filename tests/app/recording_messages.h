#pragma once

#include "app/common/user_messages.h"

#include <QString>

#include <functional>
#include <QStringList>

namespace brisowell::testing {

// Records what the program would show instead of opening modal boxes.
class RecordingMessages final : public app::UserMessages {
public:
    int beeps = 0;
    QStringList warnings;
    QStringList errors; // the whole error box text
    QStringList questions;
    bool answer = false;
    // Runs as each box would open, for tests that look at the program's state at that moment.
    std::function<void()> onShow;

    void beep() override { ++beeps; }
    void warning(QWidget*, const QString& text) override
    {
        shown();
        warnings << text;
    }
    void errorBox(QWidget*, const QString& text) override
    {
        shown();
        errors << text;
    }
    bool askYesNo(QWidget*, const QString& text) override
    {
        shown();
        questions << text;
        return answer;
    }

private:
    void shown()
    {
        if (onShow)
            onShow();
    }
};

} // namespace brisowell::testing
