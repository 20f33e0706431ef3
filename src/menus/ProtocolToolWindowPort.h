#pragma once
// The correspondence tool window ("Протокол соответствия ресурсов") as the
// menus see it: the positions popup shows its price replacement only while
// the window is visible. Declared here, beside the menus that read it; the
// correspondence install provides it.

class ProtocolToolWindowPort {
public:
    virtual ~ProtocolToolWindowPort() = default;
    virtual bool IsProtocolWindowVisible() const = 0;
};
