#pragma once
// The caption of the command the window runs: its menu text without the
// ellipsis, while it runs (the window's menu items set it); empty outside a
// command. The boxes that speak of what a command wrote carry it, so a user
// reads which command they come from. Qt Core only; one thread.

#include <QString>

namespace ui {

QString commandCaption();

// Sets the caption while it lives; the one before comes back at its end.
class ScopedCommandCaption {
public:
    explicit ScopedCommandCaption(const QString& caption);
    ~ScopedCommandCaption();
    ScopedCommandCaption(const ScopedCommandCaption&) = delete;
    ScopedCommandCaption& operator=(const ScopedCommandCaption&) = delete;

private:
    QString m_before;
};

} // namespace ui
