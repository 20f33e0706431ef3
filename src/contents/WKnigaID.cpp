/*
 * Chains the parts together on construction and closes the tree before destruction.
 */
#include "contents/WKnigaID.h"

WKnigaID::WKnigaID(const TCommonDLL& dll, const QString& baseType)
    : m_codes(dll, baseType), m_tree(m_codes), m_selection(m_tree), m_navigation(m_tree, m_selection)
{
}

WKnigaID::~WKnigaID()
{
    Close();
}
