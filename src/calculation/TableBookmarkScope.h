#pragma once
// Keeps a table's place while a run moves it: the bookmark is taken and the
// views stop following; when the scope ends (also by an exception) the table
// goes back to the bookmark, the views follow again and it is refreshed.

#include "platform/dbf/Table.h"

class TableBookmarkScope {
public:
    explicit TableBookmarkScope(dbf::Table* t) : m_t(t && t->Active() ? t : nullptr)
    {
        if (!m_t)
            return;
        m_mark = m_t->GetBookmark();
        m_t->DisableControls();
    }
    ~TableBookmarkScope()
    {
        if (!m_t)
            return;
        if (m_t->BookmarkValid(m_mark))
            m_t->GotoBookmark(m_mark);
        m_t->FreeBookmark(m_mark);
        m_t->EnableControls();
        m_t->Refresh();
    }
    TableBookmarkScope(const TableBookmarkScope&) = delete;
    TableBookmarkScope& operator=(const TableBookmarkScope&) = delete;

private:
    dbf::Table* m_t;
    dbf::Bookmark m_mark;
};
