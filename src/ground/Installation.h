#pragma once
// What a subsystem is installed into: the main window's state, its generic
// view and controls, and what the install functions keep for the run (slices,
// port implementations, subscriptions to the notices of the open base). The
// headless half of an install function takes it (Qt Core); the window owns
// one and hands it to the widget halves; tests make their own, so a test gets
// the subsystems below the one it tests the way the program does.

#include "ground/TForm1.h"
#include "platform/base/Publisher.h"

#include <functional>
#include <memory>
#include <vector>

class TForm1Controls;
class TForm1View;

class Installation {
public:
    Installation(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }
    // What was kept goes newest first; provided ports are withdrawn.
    ~Installation()
    {
        while (!m_kept.empty())
            m_kept.pop_back();
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    TForm1& form() const { return m_form; }
    TForm1View& view() const { return m_view; }
    TForm1Controls& controls() const { return m_controls; }

    // Keeps an object (a slice, a port implementation) for the run.
    template <typename T> T& keep(std::unique_ptr<T> object)
    {
        T& ref = *object;
        m_kept.push_back(std::shared_ptr<void>(std::move(object)));
        return ref;
    }
    // Keeps a subscription for the run.
    void keep(Subscription subscription) { m_kept.push_back(std::make_shared<Subscription>(std::move(subscription))); }
    // Provides an implementation of a port, kept elsewhere (by this
    // installation, or by a widget living as long), until this installation goes.
    template <typename Port> void provide(Port& port)
    {
        PortTable& ports = m_form.Ports;
        ports.Provide<Port>(port);
        m_kept.push_back(std::shared_ptr<void>(nullptr, [&ports, &port](void*) { ports.Withdraw<Port>(port); }));
    }
    // Declares a port the installed slices cannot work without; the
    // composition root checks that some install provides it.
    template <typename Port> void require() { m_form.Ports.Require<Port>(); }
    // Keeps an implementation and provides it as the port.
    template <typename Port, typename Impl> Impl& provide(std::unique_ptr<Impl> impl)
    {
        Impl& ref = keep(std::move(impl));
        provide<Port>(ref);
        return ref;
    }

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    std::vector<std::shared_ptr<void>> m_kept;
};
