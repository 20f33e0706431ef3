#pragma once
// The chooser of the base's overheads-and-profit variant files (their list
// with comments in nrspcmnt.dbf) that the index calculation and the base
// checks ask for one variant by. Declared here, beside its lowest caller;
// the correspondence install provides it. Without it the name is typed.

#include <QString>

class NrSpVariantChooser {
public:
    virtual ~NrSpVariantChooser() = default;

    struct Choice {
        QString name; // without extension, blanks trimmed; empty: nothing chosen
        QString comment;
    };
    // The list of the base folder shown with `preselect` current when it is there.
    virtual Choice chooseNrSpVariant(const QString& baseFolder, const QString& preselect) = 0;
};
