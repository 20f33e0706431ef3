#pragma once
// The name search of the viewer window of further base №1, as the main
// window's name tools reach it. Declared here beside ViewerWindows; the
// viewer's install provides it once the window has the search (until then
// the tools do nothing).

#include <QString>

class ViewerNameSearch {
public:
    virtual ~ViewerNameSearch() = default;

    // A base is open in the viewer.
    virtual bool IsNBOpen() const = 0;
    // Finds and shows the positions of the viewed base whose name matches.
    virtual void FindSameName(const QString& name) = 0;
    // The viewer's context search over the words of section
    // FindWordsDialog2_1 (keys Edit1 to Edit5) of the settings file.
    virtual void FindButton1Click() = 0;
};
