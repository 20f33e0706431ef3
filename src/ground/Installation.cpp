#include "ground/Installation.h"

#include "ground/TForm1.h"

Installation::Installation(TForm1& form, TForm1View& view, TForm1Controls& controls)
    : m_form(form), m_ports(form.Ports), m_view(view), m_controls(controls)
{
}
