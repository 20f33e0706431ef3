#pragma once
// What the open base tells its subscribers (OpenBase::Subscribe): a command
// or an undo committed changes to files (the tables by their schema id where
// the base knows the file, by path otherwise), the base was opened, is about
// to close, or its current collection switched. A subscriber decides from the
// tables alone whether to look further.

#include "platform/dbf/ChangeNotice.h"
#include "schema/Schema.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

struct BaseNotice {
    enum class Kind { Changed, Opened, Closing, SbornikSwitched };

    struct Table {
        std::optional<schema::TableId> id; // none: a file the base does not declare
        dbf::FileChange change;            // change.path: the canonical path
    };

    Kind kind = Kind::Changed;
    QString caption; // Changed: the caption of the command or of the undo step
    std::vector<Table> tables;

    // The first change of a table of that id; null when none.
    const Table* Find(schema::TableId id) const
    {
        for (const Table& t : tables)
            if (t.id == id)
                return &t;
        return nullptr;
    }
    bool Touches(schema::TableId id) const { return Find(id) != nullptr; }
    bool TouchesAny(std::initializer_list<schema::TableId> ids) const
    {
        for (schema::TableId id : ids)
            if (Touches(id))
                return true;
        return false;
    }
    // True when a file the base declares changed.
    bool TouchesBase() const
    {
        for (const Table& t : tables)
            if (t.id)
                return true;
        return false;
    }
};
