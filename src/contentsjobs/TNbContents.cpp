/*
 * Holds a tree of contents nodes, and the norms bound to them, in ordered maps keyed by
 * byte-string ids. AddNode and the binding calls first bring an id to its stored form, which
 * registers old roots on the way, and the walk and the code search turn it back when they report.
 * Two indexes, by level and by code, are derived from the node map and rebuilt on demand;
 * EnsurePath, Merge and RemoveEmptyNodes work through the level index and update it as they go.
 * Sort values come from the caller or from a counter per parent or per node, and the normalising
 * steps later make them consecutive.
 */
#include "contentsjobs/TNbContents.h"

#include "domain/ContentsRoots.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

namespace {

// The texts are UTF-8 literals and are decoded as such. Being noreturn lets a caller end a checked
// branch with it and go on as if the check had passed.
[[noreturn]] void fail(const char* text)
{
    throw EBaseLocExcept(QString::fromUtf8(text));
}

const char kBadId[] = " Недопустимое значение идентификатора узла";
const char kIdOverflow[] = " Переполнение счетчика номеров идентификаторов оглавлений";
const char kNodeSortOverflow[] = " Переполнение счетчика порядка сортировки узлов оглавления";
const char kNormSortOverflow[] = " Переполнение счетчика порядка сортировки нормативов";
const char kNoWalk[] = " Не произведена инициализация последовательности узлов при чтении оглавлений";
const char kDepthOverflow[] =
    " Переполнение при поиске родительского узла.Проверьте наличие циклических зависимостей в оглавлении.";
const char kMakeNode[] = " Ошибка при создании узла оглавления";

// Takes exactly four bytes of the table entry, so no terminating zero is needed after them.
QByteArray code4(const contents_roots::Root& r)
{
    return QByteArray(r.Code, 4);
}

// The type a node gets from the codes in its id or its parent's, tried in this order.
constexpr int kTypeOrder[] = {4, 3, 9, 13, 10, 18, 5, 6, 7, 8, 15, 16, 17, 12, 19, 20, 21};

// The outer loop runs over the types, so the order of kTypeOrder decides, not the order of the
// root table. With codes of types 3 and 4 both present the answer is 4. A code counts wherever it
// stands in either id, not only at the start; with no match the type is 0.
int8_t typeFromCodes(const QByteArray& id, const QByteArray& parent)
{
    for (int type : kTypeOrder) {
        for (const contents_roots::Root& r : contents_roots::All()) {
            if (r.Type != type)
                continue;
            const QByteArray code = code4(r);
            if (id.contains(code) || parent.contains(code))
                return int8_t(type);
        }
    }
    return 0;
}

// Appends the digits even for 0, giving the prefix followed by "0". Where 0 has to mean the bare
// root, use nodeIdOf.
QByteArray withNumber(const QByteArray& prefix, uint32_t number)
{
    return prefix + QByteArray::number(number);
}

} // namespace

// m_cursor may take m_nodes.end() here because m_nodes is declared before it and so is already
// constructed.
TNbContents::TNbContents(TypeOfRoot codeRanges) : m_codeRanges(std::move(codeRanges)), m_cursor(m_nodes.end()) {}

// A memberwise copy would leave m_cursor pointing into the other object's map, so the cursor
// starts at this object's own end and the assignment does the rest.
TNbContents::TNbContents(const TNbContents& other) : m_cursor(m_nodes.end())
{
    *this = other;
}

// Copies the stored data by hand. A new data member has to be added here and in Clear, or copies
// will silently lack it.
TNbContents& TNbContents::operator=(const TNbContents& other)
{
    if (this == &other)
        return *this;
    m_codeRanges = other.m_codeRanges;
    // The two indexes are not copied but marked stale; they can be rebuilt from m_nodes at the
    // first lookup.
    m_indexStale = true;
    m_levelIndex.clear();
    m_codeIndexStale = true;
    m_codeIndex.clear();
    m_nodes = other.m_nodes;
    m_normNodes = other.m_normNodes;
    m_nodeNorms = other.m_nodeNorms;
    m_normSortCounters = other.m_normSortCounters;
    m_idCounters = other.m_idCounters;
    m_childSortCounters = other.m_childSortCounters;
    m_nodeSorts = other.m_nodeSorts;
    // Assigning m_nodes invalidates iterators into the old contents, so the cursor is set again
    // after it.
    m_cursor = m_nodes.end();
    m_walkStarted = false;
    m_rootOrigins = other.m_rootOrigins;
    m_oldRootCounters = other.m_oldRootCounters;
    m_oldRoots = other.m_oldRoots;
    m_hasNumberedOldIds = other.m_hasNumberedOldIds;
    return *this;
}

// Drops the nodes, bindings, counters and old-root mappings but keeps m_codeRanges, so the object
// can be filled again with the same type lookup.
void TNbContents::Clear()
{
    m_levelIndex.clear();
    m_indexStale = true;
    m_codeIndex.clear();
    m_codeIndexStale = true;
    m_nodes.clear();
    m_normNodes.clear();
    m_nodeNorms.clear();
    m_normSortCounters.clear();
    m_idCounters.clear();
    m_childSortCounters.clear();
    m_nodeSorts.clear();
    m_cursor = m_nodes.end();
    m_walkStarted = false;
    m_rootOrigins.clear();
    m_oldRootCounters.clear();
    m_oldRoots.clear();
    m_hasNumberedOldIds = false;
}

// Must follow every insertion into or removal from m_nodes: it ends a running walk, whose cursor
// may point at an erased node, and drops the code index. It leaves m_indexStale alone on purpose
// of its callers: those that keep the level index in step would otherwise force a rebuild, and
// those that don't, such as AddNode, set the flag themselves.
void TNbContents::nodesChanged()
{
    m_walkStarted = false;
    m_cursor = m_nodes.end();
    m_codeIndexStale = true;
}

// ---- identifiers ----

QByteArray TNbContents::GetRootPrefix(const QByteArray& id)
{
    if (id.size() < 4)
        fail(kBadId);
    return id.first(4);
}

// A bare four-byte root gives 0, the same as an explicit number 0.
uint32_t TNbContents::GetIdNumber(const QByteArray& id)
{
    QByteArray prefix;
    uint32_t number = 0;
    SplitNodeId(id, prefix, number);
    return number;
}

// Splits an id into its first four bytes and the number after them; a bare root gives number 0.
// Fewer than four bytes, a tail with anything but digits, or a value above 32 bits throws.
void TNbContents::SplitNodeId(const QByteArray& id, QByteArray& prefix, uint32_t& number)
{
    if (id.size() < 4)
        fail(kBadId);
    prefix = id.first(4);
    number = 0;
    if (id.size() == 4)
        return;
    const QByteArray tail = id.sliced(4);
    bool ok = false;
    const qulonglong value = tail.toULongLong(&ok);
    // toULongLong also accepts a sign or surrounding spaces, so "+5" would convert; the check on
    // each character rejects it. Parsing into 64 bits lets a value just above 0xffffffff be seen
    // instead of wrapping.
    if (!ok || value > 0xffffffffULL ||
        !std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }))
        fail(kBadId);
    number = uint32_t(value);
}

bool TNbContents::IsNewFormatPrefix(const QByteArray& prefix)
{
    return contents_roots::IsMainRoot(prefix) || !contents_roots::MainRootOfSubRoot(prefix).isEmpty();
}

// The letter comes in OEM while the list is in 1251, so it is translated before the lookup.
bool TNbContents::IsListedRootLetter(char oemLetter)
{
    return contents_roots::IsListedLetter1251(char(CodePage::oemToAnsiByte(static_cast<unsigned char>(oemLetter))));
}

// Finds the root code and the number k that stand for a four-byte root. A new-format root stands
// for itself with k = 0 and the answer is false. An old root met before gives the pair noted in
// m_oldRoots, so that all its nodes share one k. For an unknown one the type from m_codeRanges
// picks the code and the next k under that code is taken.
bool TNbContents::MapOldRoot(const QByteArray& root, bool bare, QByteArray& code, uint32_t& number)
{
    if (root.size() != 4)
        fail(" Недопустимое значение идентификатора корневого узла");
    if (IsNewFormatPrefix(root)) {
        code = root;
        number = 0;
        return false;
    }
    const auto known = m_oldRoots.find(root);
    if (known != m_oldRoots.end()) {
        code = known->second.first;
        number = known->second.second;
        return true;
    }
    // The callback may have written to type before answering false, so it is set back to 0; a
    // missing callback gives 0 as well.
    uint8_t type = 0;
    if (!m_codeRanges || !m_codeRanges(root, type))
        type = 0;
    code = contents_roots::RootOfType(type);
    number = NextOldRootNumber(code);
    m_oldRoots[root] = {code, number};
    // An old root not met before has to come bare and start with a listed letter. Its nodes can
    // therefore only be converted after the root itself has been introduced, which makes the order
    // of loading matter.
    if (!IsListedRootLetter(root.at(0)) || !bare)
        fail(kBadId);
    // Notes the way back under the converted id of the root itself. For k = 2 the key is the code
    // followed by 32768.
    m_rootOrigins[withNumber(code, number << OldRootShift)] = root;
    return true;
}

// Rewrites an old-format id in place and answers true; a new-format id stays as it is and gives
// false, without its number being looked at. Node 5 of the old root with k = 2 becomes the number
// (2 << 14) | 5 = 32773.
bool TNbContents::ConvertNodeId(QByteArray& id)
{
    if (id.size() <= 3)
        fail(kBadId);
    if (IsNewFormatPrefix(id.first(4)))
        return false;
    QByteArray prefix;
    uint32_t n = 0;
    SplitNodeId(id, prefix, n);
    if (n != 0)
        m_hasNumberedOldIds = true;
    if (n > IdNumberMask)
        fail(kIdOverflow); // it would run into the bits of the old root
    QByteArray code;
    uint32_t k = 0;
    MapOldRoot(prefix, n == 0, code, k);
    id = withNumber(code, (k << OldRootShift) | n);
    return true;
}

// Used for parent ids in reports: a sub-root becomes its main root, and other text gets the
// old-root conversion.
void TNbContents::ToMainRootId(QByteArray& text) const
{
    const QByteArray main = contents_roots::MainRootOfSubRoot(text);
    if (!main.isEmpty())
        text = main;
    else
        ToOldRootId(text);
}

// Only the id of an old root itself is a key in m_rootOrigins, so the ids of nodes below it pass
// through unchanged.
void TNbContents::ToOldRootId(QByteArray& text) const
{
    const auto it = m_rootOrigins.find(text);
    if (it != m_rootOrigins.end())
        text = it->second;
}

// Numbers start at 1 for each code. With k at least 1 a converted id is 16384 or more and can't
// meet a node number of 1..9999 under the same code; the limit of 0x3ffff keeps k << 14 within 32
// bits.
uint32_t& TNbContents::NextOldRootNumber(const QByteArray& rootCode)
{
    uint32_t& counter = m_oldRootCounters[rootCode];
    if (counter >= MaxOldRootNumber)
        fail(" Переполнение счетчика корневых узлов старого формата в корневых узлах нового формата");
    ++counter;
    return counter;
}

// Raises the counter of the prefix to the number of an id that came from outside, so that
// NextIdNumber won't hand it out again. Ids with bits of an old root are skipped, since the
// counter covers only plain node numbers.
void TNbContents::UpdateIdCounter(const QByteArray& id)
{
    QByteArray prefix;
    uint32_t n = 0;
    SplitNodeId(id, prefix, n);
    if (n & ~IdNumberMask)
        return;
    auto [it, made] = m_idCounters.try_emplace(prefix, n);
    if (!made)
        it->second = std::max(it->second, n);
}

// Advances the counter and returns it by reference; the first number under a new prefix is 1.
// Reaching 10000 throws.
uint32_t& TNbContents::NextIdNumber(const QByteArray& prefix)
{
    uint32_t& counter = m_idCounters[prefix];
    if (++counter > MaxIdNumber)
        fail(kIdOverflow);
    return counter;
}

// An old root is looked up under the code it was mapped to, so old roots sharing a code get the
// same answer. An unknown root gives 0.
uint32_t TNbContents::GetRootIdCounter(const QByteArray& root) const
{
    if (root.size() != 4)
        fail(" Недопустимое значение идентификатора узла поиска");
    QByteArray key = root;
    const auto old = m_oldRoots.find(root);
    if (old != m_oldRoots.end())
        key = old->second.first;
    const auto it = m_idCounters.find(key);
    return it == m_idCounters.end() ? 0 : it->second;
}

// ---- nodes ----

void TNbContents::AddNode(char kind, const QByteArray& code, const QByteArray& name, const QByteArray& id,
                          const QByteArray& parentId, uint32_t sort, const QByteArray& sourceCode, uint32_t mask)
{
    // The message is built before the ids are converted and names the node by its title, which is
    // OEM here and must be decoded for the QString.
    const QString cycle = QStringLiteral("Обнаружена циклическая зависимость в оглавлении (узел: \"") +
                          CodePage::fromOem(name) + QStringLiteral("\")");
    if (id == parentId)
        throw EBaseLocExcept(cycle);
    // The node is converted before the parent. If both belong to an old root not met before, the
    // node must be that bare root; a numbered node needs the root registered earlier.
    QByteArray nodeId = id;
    QByteArray parent = parentId;
    ConvertNodeId(nodeId);
    ConvertNodeId(parent);
    // The level index isn't updated here, so a run of AddNode calls costs one rebuild at the next
    // lookup instead of one for each.
    m_indexStale = true;

    QByteArray stored = parent;
    int8_t type = 0;
    const QByteArray subRoot = contents_roots::SubRootPrefixOf(nodeId);
    // A node whose id belongs to a sub-root but whose parent is given as that sub-root's main root
    // is stored under the sub-root and takes its type. In other cases the codes in the two ids
    // decide the type.
    if (contents_roots::IsMainRoot(parent) && !subRoot.isEmpty() &&
        contents_roots::MainRootOfSubRoot(subRoot) == parent) {
        if (nodeId == subRoot) // the sub-root is no node; it would be its own parent
            throw EBaseLocExcept(cycle);
        stored = subRoot;
        for (const contents_roots::Root& r : contents_roots::All())
            if (code4(r) == subRoot)
                type = r.Type;
    } else {
        type = typeFromCodes(nodeId, parent);
    }
    // An id already present is overwritten, with its node and its parent.
    m_nodes[nodeId] = NodeEntry{TNormContentsNode(type, kind, code, sourceCode, name, mask), stored};
    nodesChanged();
    UpdateIdCounter(nodeId);
    UpdateIdCounter(parent);
    // A sort of 0 asks for the next free value. If 5 was given before under this parent, the
    // counter stands at 5 and the node gets 6. The counter is that of the parent as passed in, so
    // nodes moved to a sub-root count along with those of the main root.
    if (sort != 0) {
        uint32_t& counter = ChildSortCounter(parent, false);
        counter = std::max(counter, sort);
        m_nodeSorts[nodeId] = sort;
    } else {
        m_nodeSorts[nodeId] = ChildSortCounter(parent, true);
    }
}

void TNbContents::AddNodeEx(char kind, const QByteArray& code, const QByteArray& name, const QByteArray& id,
                            const QByteArray& parentId, uint32_t sort, bool exactNames, const QByteArray& sourceCode)
{
    AddNode(kind, code, name, id, parentId, sort, sourceCode, exactNames ? 22 : 54);
}

void TNbContents::First()
{
    m_cursor = m_nodes.begin();
    m_walkStarted = true;
}

// An unstarted walk counts as ended, so a loop on AtEnd stops by itself after a change of the node
// set, whereas Next and GetCurrent throw then.
bool TNbContents::AtEnd() const
{
    return !m_walkStarted || m_cursor == m_nodes.end();
}

void TNbContents::Next()
{
    if (!m_walkStarted)
        fail(kNoWalk);
    if (m_cursor != m_nodes.end())
        ++m_cursor;
}

bool TNbContents::GetCurrent(QByteArray& id, QByteArray& parentId, TNormContentsNode& node, uint32_t& sort) const
{
    if (m_walkStarted && m_cursor == m_nodes.end())
        return false;
    if (!m_walkStarted)
        fail(kNoWalk);
    id = m_cursor->first;
    parentId = m_cursor->second.parent;
    node = m_cursor->second.node;
    // The sort value is read before the id is converted back, because m_nodeSorts is keyed by
    // stored ids.
    sort = GetNodeSort(id);
    ToMainRootId(parentId);
    ToOldRootId(id);
    return true;
}

// Counts the ancestors that are nodes. A parent that isn't in m_nodes, such as a bare root code,
// ends the climb, so a top node has depth 0 and its child 1. A chain without a cycle can't have
// more steps than there are nodes; passing that number means a cycle and throws.
uint32_t TNbContents::nodeDepth(const NodeEntry& entry) const
{
    uint32_t depth = 0;
    const QByteArray* current = &entry.parent;
    for (auto it = m_nodes.find(*current); it != m_nodes.end(); it = m_nodes.find(*current)) {
        if (++depth > m_nodes.size())
            fail(kDepthOverflow);
        current = &it->second.parent;
    }
    return depth;
}

// Groups the nodes by root prefix, then depth, then stored parent, and under each parent orders
// them by TNormContentsNodeLess. Two nodes that compare equal under one parent share one place.
void TNbContents::rebuildLevelIndex() const
{
    m_levelIndex.clear();
    for (const auto& [id, entry] : m_nodes) {
        ChildMap& children = m_levelIndex[GetRootPrefix(id)][nodeDepth(entry)][entry.parent];
        const auto same = children.find(entry.node);
        if (same != children.end())
            children.erase(same); // the greater id stays
        children.emplace(entry.node, id);
    }
    m_indexStale = false;
}

// Callable from const methods because the indexes are mutable. A lookup on a const object may
// therefore write to it, so threads sharing one model need a lock even for reading.
void TNbContents::ensureIndex() const
{
    if (m_indexStale)
        rebuildLevelIndex();
}

// Number 0 means the root itself, which is stored as a parent without digits.
QByteArray TNbContents::nodeIdOf(const QByteArray& prefix, uint32_t number) const
{
    return number ? withNumber(prefix, number) : prefix;
}

// Returns the number of the child equal to node, creating it if there is none. The caller's child
// map is part of the level index and gets the new entry too, so the index stays valid without a
// rebuild.
uint32_t TNbContents::ensureChildNode(const TNormContentsNode& node, const QByteArray& prefix, uint32_t k,
                                      uint32_t parentNumber, bool first, ChildMap& children)
{
    const auto found = children.find(node);
    if (found != children.end())
        return GetIdNumber(found->second);
    // The top node under an old root takes that root's own id: k = 3 gives 49152. Others take the
    // next plain number of the prefix and carry no bits of k.
    const uint32_t number = first ? (k << OldRootShift) : NextIdNumber(prefix);
    const QByteArray id = withNumber(prefix, number);
    const QByteArray parent = nodeIdOf(prefix, parentNumber);
    children.emplace(node, id);
    m_nodes[id] = NodeEntry{node, parent};
    nodesChanged();
    m_nodeSorts[id] = ChildSortCounter(parent, true);
    return number;
}

// Walks down the path one level at a time, using the number found at one step as the parent of the
// next. An empty path creates nothing and leaves both ids empty, but an old root is registered
// even then.
int TNbContents::EnsurePath(const QList<TNormContentsNode>& path, const QByteArray& root, QByteArray& lastId,
                            QByteArray& parentId)
{
    if (root.size() != 4)
        fail(kBadId);
    QByteArray prefix;
    uint32_t k = 0;
    MapOldRoot(root, true, prefix, k);
    ensureIndex();
    lastId.clear();
    parentId.clear();
    if (path.isEmpty())
        return 0;
    RootLevels& levels = m_levelIndex[prefix];
    int created = 0;
    uint32_t current = 0;
    uint32_t parentNumber = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        parentNumber = current;
        // The step index serves as the depth key, which agrees with nodeDepth as top nodes have
        // depth 0. The reference stays valid while deeper levels are added, since std::map doesn't
        // move its elements.
        ChildMap& children = levels[uint32_t(i)][nodeIdOf(prefix, parentNumber)];
        const int before = Count();
        current = ensureChildNode(path[i], prefix, k, parentNumber, i == 0 && k != 0, children);
        created += Count() - before;
    }
    // The last node found carries no number, so both ids stay empty.
    if (current == 0)
        return created;
    lastId = withNumber(prefix, current);
    parentId = nodeIdOf(prefix, parentNumber);
    ToMainRootId(parentId);
    ToOldRootId(lastId);
    return created;
}

void TNbContents::ensureCodeIndex() const
{
    if (!m_codeIndexStale)
        return;
    m_codeIndex.clear();
    for (const auto& [id, entry] : m_nodes) {
        const QByteArray& code = entry.node.GetCode();
        // A node without a code has no first character to file it under and can't be found by
        // code.
        if (!code.isEmpty())
            m_codeIndex[{entry.node.GetKind(), code.at(0)}].emplace_back(TSortCode(code), id);
    }
    // By code; of equal codes the smallest id first, as a walk in id order takes them.
    for (auto& [key, list] : m_codeIndex)
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_codeIndexStale = false;
}

// Looks only in the list for this kind and first character. If the list holds A, B, B, C in order
// and the wanted code falls between B and C, the search lands on C, steps back to the second B and
// then to the first. A code below the whole list finds nothing, and the outputs stay cleared.
bool TNbContents::FindNodeByCode(char kind, const QByteArray& code, TNormContentsNode& node, QByteArray& id,
                                 QByteArray& parentId, uint32_t& sort) const
{
    node.Clear();
    id.clear();
    parentId.clear();
    sort = 0;
    if (code.isEmpty())
        return false;
    ensureCodeIndex();
    const auto list = m_codeIndex.find({kind, code.at(0)});
    if (list == m_codeIndex.end())
        return false;
    const TSortCode wanted(code);
    // The first entry above the code; the one before it is the greatest not above.
    auto it = std::upper_bound(list->second.begin(), list->second.end(), wanted,
                               [](const TSortCode& w, const auto& e) { return w < e.first; });
    if (it == list->second.begin())
        return false;
    --it;
    // Of several nodes with that code the first in id order.
    const TSortCode& best = it->first;
    while (it != list->second.begin() && !((it - 1)->first < best))
        --it;
    const NodeEntry& entry = m_nodes.at(it->second);
    node = entry.node;
    id = it->second;
    parentId = entry.parent;
    sort = GetNodeSort(id);
    ToMainRootId(parentId);
    ToOldRootId(id);
    return true;
}

// The depth is that of the children: 0 for those of a bare root, 1 for those of a top node. The id
// must be in stored form, and the answer comes in node order, not by sort value.
int TNbContents::GetChildIds(const QByteArray& id, uint32_t depth, QList<QByteArray>& ids) const
{
    ensureIndex();
    ids.clear();
    const auto root = m_levelIndex.find(GetRootPrefix(id));
    if (root == m_levelIndex.end())
        return 0;
    const auto level = root->second.find(depth);
    if (level == root->second.end())
        return 0;
    const auto children = level->second.find(id);
    if (children == level->second.end())
        return 0;
    for (const auto& [node, childId] : children->second)
        ids << childId;
    return int(ids.size());
}

// Works on stored ids both ways: nothing is converted on entry or in the answer.
bool TNbContents::GetParentId(const QByteArray& id, QByteArray& parentId) const
{
    const auto it = m_nodes.find(id);
    if (it == m_nodes.end()) {
        parentId.clear();
        return false;
    }
    parentId = it->second.parent;
    return true;
}

uint32_t TNbContents::GetNodeSort(const QByteArray& id) const
{
    const auto it = m_nodeSorts.find(id);
    return it == m_nodeSorts.end() ? 0 : it->second;
}

// Creates the counter at 0 if the parent has none. Callers use the returned reference to raise it
// to a given value; with advance it is stepped first, so the first child gets 1.
uint32_t& TNbContents::ChildSortCounter(const QByteArray& parentId, bool advance)
{
    uint32_t& counter = m_childSortCounters[parentId];
    if (advance && ++counter > MaxNodeSort)
        fail(kNodeSortOverflow);
    return counter;
}

// Converts an old-format id by hand because ConvertNodeId would register an unknown root, which a
// const query must not do; such a root gives 0. For a bare old root with k = 2 the key is its code
// followed by 32768.
uint32_t TNbContents::GetChildSortCounter(const QByteArray& id) const
{
    QByteArray key = id;
    if (id.size() >= 4 && !IsNewFormatPrefix(id.first(4))) {
        QByteArray prefix;
        uint32_t n = 0;
        SplitNodeId(id, prefix, n);
        const auto old = m_oldRoots.find(prefix);
        if (old == m_oldRoots.end() || n > IdNumberMask)
            return 0;
        key = withNumber(old->second.first, (old->second.second << OldRootShift) | n);
    }
    const auto it = m_childSortCounters.find(key);
    return it == m_childSortCounters.end() ? 0 : it->second;
}

// ---- norm bindings ----

void TNbContents::bindCommon(const QByteArray& key, QByteArray& nodeId)
{
    ConvertNodeId(nodeId);
    const auto bound = m_normNodes.find(key);
    if (bound == m_normNodes.end()) {
        m_normNodes.emplace(key, nodeId);
        return;
    }
    if (bound->second == nodeId)
        return;
    const auto list = m_nodeNorms.find(bound->second);
    if (list == m_nodeNorms.end())
        fail(" Ошибка при замене привязки норматива");
    list->second.erase(key);
    // Lists are never left empty, which lets RemoveEmptyNodes take the mere presence of a list as
    // proof that a norm is bound. The old id in bound->second is needed for these erasures, so it
    // is overwritten last.
    if (list->second.empty()) {
        m_normSortCounters.erase(bound->second);
        m_nodeNorms.erase(list);
    }
    bound->second = nodeId;
}

// A value with GeneratedSortFlag raises the node's counter, so BindNorm continues after it; a
// plain value leaves the counter alone. The flag, 0x100000 = 1048576, lies above MaxNormSort =
// 999999, so the two can't overlap.
void TNbContents::BindNormSorted(const QByteArray& key, const QByteArray& nodeId, uint32_t sort)
{
    QByteArray node = nodeId;
    bindCommon(key, node);
    if (sort & GeneratedSortFlag) {
        auto [it, made] = m_normSortCounters.try_emplace(node, sort);
        if (!made) {
            it->second = std::max(it->second, sort);
            if ((it->second & ~GeneratedSortFlag) > MaxNormSort)
                fail(kNormSortOverflow);
        }
    } else if (sort > MaxNormSort) {
        fail(" Счетчик порядка сортировки нормативов превышает допустимое значение");
    }
    m_nodeNorms[node][key] = sort;
}

// Gives the norm the next generated value of its node: 0x100001 for the first, 0x100002 for the
// second. Binding again to the same node takes a fresh value.
void TNbContents::BindNorm(const QByteArray& key, const QByteArray& nodeId)
{
    QByteArray node = nodeId;
    bindCommon(key, node);
    auto [it, made] = m_normSortCounters.try_emplace(node, GeneratedSortFlag | 1);
    if (!made && ((++it->second) & ~GeneratedSortFlag) > MaxNormSort)
        fail(kNormSortOverflow);
    m_nodeNorms[node][key] = it->second;
}

// A generated value is reported as 0, so only values that were given or normalised get out. The
// list is read while nodeId is still the stored id.
bool TNbContents::GetNormBinding(const QByteArray& key, QByteArray& nodeId, uint32_t& sort) const
{
    nodeId.clear();
    sort = 0;
    const auto bound = m_normNodes.find(key);
    if (bound == m_normNodes.end())
        return false;
    nodeId = bound->second;
    if (const auto* norms = NormsOf(nodeId)) {
        const auto it = norms->find(key);
        if (it != norms->end() && !(it->second & GeneratedSortFlag))
            sort = it->second;
    }
    ToOldRootId(nodeId);
    return true;
}

bool TNbContents::GetNormNode(const QByteArray& key, QByteArray& nodeId) const
{
    const auto bound = m_normNodes.find(key);
    if (bound == m_normNodes.end()) {
        nodeId.clear();
        return false;
    }
    nodeId = bound->second;
    ToOldRootId(nodeId);
    return true;
}

// Expects a stored id and returns a pointer into the model, null if no norm is bound. It dangles
// once that node's list is erased, for instance when its last norm is bound elsewhere.
const std::map<QByteArray, uint32_t>* TNbContents::NormsOf(const QByteArray& nodeId) const
{
    const auto it = m_nodeNorms.find(nodeId);
    return it == m_nodeNorms.end() ? nullptr : &it->second;
}

// Drops the bindings to ids that are no nodes from all three norm maps together, and counts norms,
// not nodes.
int TNbContents::RemoveOrphanBindings()
{
    int removed = 0;
    for (auto it = m_nodeNorms.begin(); it != m_nodeNorms.end();) {
        if (m_nodes.count(it->first)) {
            ++it;
            continue;
        }
        for (const auto& [key, sort] : it->second) {
            m_normNodes.erase(key);
            ++removed;
        }
        m_normSortCounters.erase(it->first);
        it = m_nodeNorms.erase(it);
    }
    return removed;
}

bool TNbContents::HasGeneratedSort(const std::map<QByteArray, uint32_t>& norms)
{
    return std::any_of(norms.begin(), norms.end(), [](const auto& n) { return n.second & GeneratedSortFlag; });
}

// Renumbers from 1 the norms of each node that has at least one generated value; other nodes stay
// untouched. A mode applies to one class of norm: 0 clears the value, 1 keeps the order of the
// values, 2 orders by code, and any other leaves it. Under mode 1 a value of 0 stays 0.
bool TNbContents::NormalizeNormSort(int givenPlain, int givenListed, int generatedPlain, int generatedListed)
{
    bool touched = false;
    for (auto& [nodeId, norms] : m_nodeNorms) {
        if (!HasGeneratedSort(norms))
            continue;
        touched = true;
        // Equal values keep the order of their keys; each gets a number of its own.
        std::multimap<uint32_t, const QByteArray*> given, generated;
        std::vector<std::pair<TSortCode, const QByteArray*>> listed;
        for (auto& [key, sort] : norms) {
            const bool isGenerated = sort & GeneratedSortFlag;
            const bool isListed = !key.isEmpty() && contents_roots::IsListedLetter1251(key.at(0));
            const int mode =
                isGenerated ? (isListed ? generatedListed : generatedPlain) : (isListed ? givenListed : givenPlain);
            if (mode == 0)
                sort = 0;
            else if (mode == 1 && sort != 0)
                (isGenerated ? generated : given).emplace(sort, &key);
            else if (mode == 2)
                listed.emplace_back(TSortCode(key), &key);
        }
        std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        uint32_t next = 0;
        auto number = [&](const QByteArray* key) { norms[*key] = ++next; };
        size_t c = 0;
        // Norms in code order are slipped in ahead of the first given norm with a greater code.
        // With a given norm of code 5, listed codes 3 and 8 and one generated norm, 3 gets 1, 5
        // gets 2, 8 gets 3 and the generated one 4.
        for (const auto& [value, key] : given) {
            const TSortCode own(*key);
            while (c < listed.size() && listed[c].first < own)
                number(listed[c++].second);
            number(key);
        }
        while (c < listed.size())
            number(listed[c++].second);
        for (const auto& [value, key] : generated)
            number(key);
    }
    // With the counters gone, the next BindNorm on a node starts again at GeneratedSortFlag | 1.
    m_normSortCounters.clear();
    return touched;
}

// ---- whole-model operations ----

TNbContents& TNbContents::Merge(const TNbContents& other)
{
    other.ensureIndex();
    ensureIndex();
    std::map<QByteArray, QByteArray> translated;
    for (const auto& [prefix, levels] : other.m_levelIndex) {
        RootLevels& myLevels = m_levelIndex[prefix];
        for (const auto& [depth, parents] : levels) {
            Level& myLevel = myLevels[depth];
            for (const auto& [parent, children] : parents) {
                QByteArray myParent = prefix;
                if (depth != 0) {
                    const auto t = translated.find(parent);
                    if (t == translated.end())
                        fail(" Ошибка при выборе идентификатора родительского узла загружаемого оглавления");
                    myParent = t->second;
                }
                ChildMap& myChildren = myLevel[myParent];
                // Read once before the loop, since the counter grows with each node added. With 5
                // as the last value here, a node with sort 2 over there gets 7, so the added nodes
                // follow the existing ones in their own order.
                const uint32_t base = children.empty() ? 0 : ChildSortCounter(myParent, false);
                for (const auto& [node, otherId] : children) {
                    QByteArray id;
                    const auto same = myChildren.find(node);
                    if (same != myChildren.end()) {
                        id = same->second;
                    } else {
                        // A numbered node gets a new number here, as its old one may be taken. A
                        // node that is an old root itself, such as number 16384, goes back to its
                        // original id and through ConvertNodeId, because the same root may have
                        // another k in this model.
                        if ((GetIdNumber(otherId) & IdNumberMask) != 0) {
                            id = withNumber(prefix, NextIdNumber(prefix));
                        } else {
                            const auto origin = other.m_rootOrigins.find(otherId);
                            if (origin == other.m_rootOrigins.end())
                                fail(" Ошибка при выборе исходного узла оглавления");
                            id = origin->second;
                            ConvertNodeId(id);
                        }
                        myChildren.emplace(node, id);
                    }
                    translated[otherId] = id;
                    const auto mine = m_nodes.find(id);
                    if (mine != m_nodes.end()) {
                        // A node already present takes the other model's entry but keeps its id
                        // and sort value.
                        mine->second = NodeEntry{node, myParent};
                    } else {
                        m_nodes.emplace(id, NodeEntry{node, myParent});
                        const uint32_t sort = base + other.GetNodeSort(otherId);
                        m_nodeSorts[id] = sort;
                        uint32_t& counter = ChildSortCounter(myParent, false);
                        counter = std::max(counter, sort);
                        if (counter > MaxNodeSort)
                            fail(kNodeSortOverflow);
                    }
                    nodesChanged();
                }
            }
        }
    }
    for (const auto& [key, otherNode] : other.m_normNodes) {
        uint32_t sort = 0;
        if (const auto* norms = other.NormsOf(otherNode)) {
            const auto it = norms->find(key);
            if (it != norms->end())
                sort = it->second;
        }
        // A norm bound over there to an id that was not translated stops the merge;
        // RemoveOrphanBindings on the other model beforehand drops bindings to ids that are no
        // nodes.
        const auto t = translated.find(otherNode);
        if (t == translated.end())
            fail(" Ошибка корректировки привязок нормативов к оглавлениям.");
        // The flag turns even a given value into a generated one: 7 arrives as 0x100007. A norm
        // bound in both models ends up at the other model's node.
        BindNormSorted(key, t->second, GeneratedSortFlag | sort);
    }
    return *this;
}

// Removes nodes with no norm on themselves or anywhere below, and returns how many. The deepest
// level goes first, so when a node's turn comes its kept children have already put it into kept,
// and one pass is enough.
int TNbContents::RemoveEmptyNodes()
{
    ensureIndex();
    std::set<QByteArray> kept;
    std::map<QByteArray, std::set<uint32_t>> removedNumbers;
    int removed = 0;
    for (auto root = m_levelIndex.begin(); root != m_levelIndex.end();) {
        RootLevels& levels = root->second;
        for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
            for (auto& [parent, children] : level->second) {
                for (auto child = children.begin(); child != children.end();) {
                    const QByteArray& id = child->second;
                    if (m_nodeNorms.count(id) || kept.count(id)) {
                        kept.insert(parent);
                        ++child;
                        continue;
                    }
                    removedNumbers[root->first].insert(GetIdNumber(id));
                    m_nodes.erase(id);
                    m_nodeSorts.erase(id);
                    // id refers into this entry, so the entry is erased only after the other uses
                    // of id.
                    child = children.erase(child);
                    nodesChanged();
                    ++removed;
                }
            }
            std::erase_if(level->second, [](const auto& p) { return p.second.empty(); });
        }
        std::erase_if(levels, [](const auto& l) { return l.second.empty(); });
        root = levels.empty() ? m_levelIndex.erase(root) : std::next(root);
    }
    RebuildChildSortCounters();
    for (const auto& [prefix, numbers] : removedNumbers) {
        const auto counter = m_idCounters.find(prefix);
        if (counter == m_idCounters.end())
            continue;
        // Takes back numbers freed at the top of the range. With the counter at 7 and 3, 6 and 7
        // removed, it drops to 5 and stops, as 3 is below a number still counted; 3 itself isn't
        // reused.
        for (auto n = numbers.rbegin(); n != numbers.rend() && *n == counter->second; ++n) {
            if (*n <= 1) {
                m_idCounters.erase(counter);
                break;
            }
            --counter->second;
        }
    }
    return removed;
}

// Sets each parent's counter to the greatest sort among its remaining children; parents without
// children lose theirs. Each sort value must belong to a node, otherwise this throws.
void TNbContents::RebuildChildSortCounters()
{
    m_childSortCounters.clear();
    for (const auto& [id, sort] : m_nodeSorts) {
        const auto node = m_nodes.find(id);
        if (node == m_nodes.end())
            fail(" Ошибка при поиске идентификатора родительского узла");
        uint32_t& counter = m_childSortCounters[node->second.parent];
        counter = std::max(counter, sort);
    }
}

// Makes the values under each stored parent consecutive: 5, 5, 9 become 1, 2, 3, and the parent's
// counter 3. Sub-root nodes are numbered apart at first, and RenumberNodeSort then moves them
// behind the nodes of the main root.
void TNbContents::NormalizeNodeSort()
{
    // Equal values under one parent keep the order of their ids.
    std::map<QByteArray, std::multimap<uint32_t, QByteArray>> groups;
    for (const auto& [id, sort] : m_nodeSorts) {
        const auto node = m_nodes.find(id);
        if (node == m_nodes.end())
            fail(" Не определен родительский узел оглавления");
        groups[node->second.parent].emplace(sort, id);
    }
    for (const auto& [parent, group] : groups) {
        uint32_t next = 0;
        for (const auto& [sort, id] : group)
            m_nodeSorts[id] = ++next;
        m_childSortCounters[parent] = next;
    }
    RenumberNodeSort();
}

// Numbers the top nodes of each sub-root onward from the main root's counter. If that stands at 3
// and the sub-root has two nodes, they get 4 and 5, in node order. The main root's own children
// need their final values first, because the counter isn't reset here.
void TNbContents::RenumberNodeSort()
{
    const auto roots = contents_roots::All();
    for (const int sub : contents_roots::SubRoots()) {
        const QByteArray subCode = code4(roots[size_t(sub)]);
        uint32_t& counter = ChildSortCounter(code4(roots[size_t(roots[size_t(sub)].MainRoot)]), false);
        QList<QByteArray> ids;
        GetChildIds(subCode, 0, ids);
        for (const QByteArray& id : ids) {
            if (counter >= MaxNodeSort)
                fail(kNodeSortOverflow);
            m_nodeSorts[id] = ++counter;
        }
    }
}

// Closes the gaps in the node numbers of each prefix: 2, 5 and 16389 become 1, 2 and 3, so the
// bits of an old root go too. Ids of old roots themselves, whose node part is 0, stay. The
// returned map lets a caller change references held elsewhere.
std::map<QByteArray, QByteArray> TNbContents::RenumberContentsIds()
{
    std::map<QByteArray, std::vector<uint32_t>> numbers;
    for (const auto& [id, entry] : m_nodes) {
        QByteArray prefix;
        uint32_t n = 0;
        SplitNodeId(id, prefix, n);
        if (n & IdNumberMask)
            numbers[prefix].push_back(n);
    }
    std::map<QByteArray, QByteArray> renamed;
    for (auto& [prefix, list] : numbers) {
        // The node map is in byte order, where "10" comes before "9", so the numbers are sorted as
        // numbers.
        std::sort(list.begin(), list.end());
        if (list.size() > MaxIdNumber)
            fail(kIdOverflow);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] != i + 1)
                renamed.emplace(withNumber(prefix, list[i]), withNumber(prefix, uint32_t(i + 1)));
        m_idCounters[prefix] = uint32_t(list.size());
    }
    m_hasNumberedOldIds = false;
    if (renamed.empty())
        return renamed;
    auto rename = [&](const QByteArray& id) {
        const auto it = renamed.find(id);
        return it == renamed.end() ? id : it->second;
    };
    // Builds a new map instead of renaming in place: with 3 to 2 and 5 to 3, an in-place rename
    // could run into a key not yet moved.
    auto renameKeys = [&](auto& map) {
        std::remove_reference_t<decltype(map)> out;
        for (auto& [key, value] : map)
            out.emplace(rename(key), std::move(value));
        map.swap(out);
    };
    // Parents are part of the entries, not keys, and are renamed separately; a parent that is a
    // bare root isn't in renamed and stays.
    for (auto& [id, entry] : m_nodes)
        entry.parent = rename(entry.parent);
    renameKeys(m_nodes);
    for (auto& [key, node] : m_normNodes)
        node = rename(node);
    renameKeys(m_nodeNorms);
    renameKeys(m_childSortCounters);
    renameKeys(m_nodeSorts);
    renameKeys(m_normSortCounters);
    m_indexStale = true;
    m_cursor = m_nodes.end();
    nodesChanged();
    return renamed;
}
