#pragma once
// Work a higher subsystem does on the open base just before it is closed
// (the base closed or the window closed), found in the window's ports.

class ClosingTasks {
public:
    virtual ~ClosingTasks() = default;
    // The base is still open; its tables may be closed here.
    virtual void BaseClosing() = 0;
};
