#include "ground/Installation.h"

#include "ground/PortTable.h"
#include "ground/StateParts.h"

Installation::Installation(TForm1& form, TForm1View& view, TForm1Controls& controls)
    : m_form(form), m_ports(PartOf<PortTable>(form)), m_view(view), m_controls(controls)
{
}
