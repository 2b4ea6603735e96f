#pragma once

#include "app/user_messages.h"

#include <QString>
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

    void beep() override { ++beeps; }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    void warningTitled(QWidget*, const QString& title, const QString& text) override
    {
        warnings << title + ": " + text;
    }
    void errorBox(QWidget*, const QString& description, const QString& source) override
    {
        errors << app::errorBoxText(description, source);
    }
    bool askYesNo(QWidget*, const QString& text) override
    {
        questions << text;
        return answer;
    }
};

} // namespace brisowell::testing
