#pragma once
// The workstation's date and time; tests set it.
#include <QDate>
#include <QDateTime>
#include <optional>

namespace ward::ui {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void set(const QDateTime& fixed);
    static void reset();
};

} // namespace ward::ui
