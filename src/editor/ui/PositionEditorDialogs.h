#pragma once
// The record editor TAddResursDialog1 run for the position-editing commands:
// a fresh dialog an opening, its controls set by name from the setup, shown
// through the modal runner, and what it leaves read back.

#include "editor/EditorPorts.h"
#include "editor/PositionEditorPort.h"
#include "editor/ui/PositionEditorAids.h"

class TForm1;

class QWidget;
class TForm1View;

class PositionEditorDialogs : public PositionEditorPort {
public:
    PositionEditorDialogs(TForm1& form, TForm1View& view, QWidget* owner, const EditorPorts& ports,
                          const PositionEditorAids& aids)
        : m_form(form), m_view(view), m_owner(owner), m_ports(ports), m_aids(aids)
    {
    }

    PositionEditorOutcome RunPositionEditor(const PositionEditorSetup& setup) override;

private:
    TForm1& m_form;
    TForm1View& m_view;
    QWidget* m_owner;
    EditorPorts m_ports;
    PositionEditorAids m_aids;
};
