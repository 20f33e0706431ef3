#pragma once
// The dialogs that live for the whole run, in the order the program's entry
// creates them after the main window. A subsystem that builds one of them
// registers its create function from its install function; until then the
// row is skipped.

#include <functional>
#include <span>
#include <vector>

class QWidget;

struct LongLivedDialog {
    // Creates the instance with the main window as owner and sets its global
    // pointer.
    using Create = std::function<QWidget*(QWidget* owner)>;

    const char* className;
    const char* instanceName;
    Create create; // empty while the dialog is not built
};

// The 23 rows, in creation order, without create functions.
std::span<const LongLivedDialog> longLivedDialogs();

// Creates the dialogs of the rows that have a create function, in row order.
// An exception of a create function passes to the caller.
std::vector<QWidget*> createLongLivedDialogs(std::span<const LongLivedDialog> rows, QWidget* owner);
