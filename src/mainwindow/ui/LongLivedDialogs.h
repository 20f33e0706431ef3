#pragma once
// The dialogs that live for the whole run, in the order the program's entry
// creates them after the main window. A subsystem that builds one of them
// fills in its create function here; until then the row is skipped.

#include <span>
#include <vector>

class QWidget;

struct LongLivedDialog {
    const char* className;
    const char* instanceName;
    // Creates the instance with the main window as owner and sets its global
    // pointer; null while the dialog is not built.
    QWidget* (*create)(QWidget* owner);
};

// The 23 rows, in creation order.
std::span<const LongLivedDialog> longLivedDialogs();

// Creates the dialogs of the rows that have a create function, in row order.
// An exception of a create function passes to the caller.
std::vector<QWidget*> createLongLivedDialogs(std::span<const LongLivedDialog> rows, QWidget* owner);
