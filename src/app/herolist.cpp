/*
 * Keeps hero entries in case-insensitive order in one of two modes. Outside a fill, InsertSorted
 * binary-searches the control's current texts and inserts at once. Between BeginFill and EndFill,
 * entries go into a treap held in the Nodes vector and linked by index. Each node gets a
 * pseudo-random priority, and each insertion's rank is read from subtree sizes. EndFill walks the
 * treap in order, appends every node to the control and frees the nodes.
 */
#include "herolist.h"

namespace
{
// Small letters for capitals, Latin-1 ones included.
unsigned Fold(wxChar c)
{
    // Only A to Z and the Latin-1 capitals 0xC0 to 0xDE are folded, and 0xD7 is skipped because it
    // is not a letter. For example, 0xC9 becomes 0xE9; every other character comes back unchanged.
    const unsigned u = unsigned(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return u + 0x20;
    return u;
}
}

CHeroListCtrl::CHeroListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style)
{
}

int CHeroListCtrl::Compare(const wxString& a, const wxString& b)
{
    // Both walks stop at the terminating zero, which folds to 0 and so sorts below any character.
    // This puts "Ann" before "anna", and gives 0 only when both strings end together.
    const wxChar* p = a.wc_str();
    const wxChar* q = b.wc_str();
    for (;; ++p, ++q)
    {
        const unsigned x = Fold(*p), y = Fold(*q);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

long CHeroListCtrl::InsertSorted(const wxString& label, wxUIntPtr data)
{
    if (Filling)
    {
        // Each priority is the next value of a linear congruential generator modulo 2^32, whose
        // seed starts at 0 for each control.
        Seed = Seed * 1664525u + 1013904223u;
        // A new node is a leaf with no children (-1) and a size of 1.
        Nodes.push_back({label, data, -1, -1, 1, Seed});
        long index = 0;
        // Index starts at 0, and Insert adds the count of every node that precedes the new one.
        Root = Insert(Root, int(Nodes.size() - 1), index);
        return index;
    }
    // After the last entry that does not sort after the label.
    long lo = 0, hi = GetItemCount();
    while (lo < hi)
    {
        const long mid = lo + (hi - lo) / 2;
        if (Compare(label, GetItemText(mid)) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // When InsertItem fails and returns -1, no data is set and -1 goes back to the caller.
    const long item = InsertItem(lo, label);
    if (item >= 0)
        SetItemData(item, data);
    return item;
}

void CHeroListCtrl::BeginFill()
{
    // A nested BeginFill changes nothing.
    if (Filling)
        return;
    Nodes.clear();
    Root = -1;
    Filling = true;
    // Entries already there take part in the order.
    const long count = GetItemCount();
    // Filling is already true, so existing entries go through the treap. Because equal labels go
    // right, their relative order is kept. They return to the control in EndFill.
    for (long i = 0; i < count; ++i)
        InsertSorted(GetItemText(i), GetItemData(i));
    DeleteAllItems();
}

void CHeroListCtrl::EndFill()
{
    if (!Filling)
        return;
    Filling = false;
    // In order, each appended at the end.
    std::vector<int> stack;
    int n = Root;
    // Appends after whatever entries the control holds at this point.
    long item = GetItemCount();
    // An iterative in-order walk with an explicit stack, so a deep, unbalanced treap cannot
    // exhaust the call stack.
    while (n >= 0 || !stack.empty())
    {
        while (n >= 0)
        {
            stack.push_back(n);
            n = Nodes[size_t(n)].Left;
        }
        n = stack.back();
        stack.pop_back();
        const Node& node = Nodes[size_t(n)];
        const long at = InsertItem(item++, node.Label);
        SetItemData(at, node.Data);
        n = node.Right;
    }
    Nodes.clear();
    // Releases the node storage as well as the nodes.
    Nodes.shrink_to_fit();
    Root = -1;
}

void CHeroListCtrl::Recount(int n)
{
    Node& node = Nodes[size_t(n)];
    node.Size = 1 + Size(node.Left) + Size(node.Right);
}

int CHeroListCtrl::RotateLeft(int n)
{
    // The right child r becomes the subtree's root, and n takes r's left subtree as its right
    // child. n is recounted first because r's size includes n.
    const int r = Nodes[size_t(n)].Right;
    Nodes[size_t(n)].Right = Nodes[size_t(r)].Left;
    Nodes[size_t(r)].Left = n;
    Recount(n);
    Recount(r);
    return r;
}

int CHeroListCtrl::RotateRight(int n)
{
    const int l = Nodes[size_t(n)].Left;
    Nodes[size_t(n)].Left = Nodes[size_t(l)].Right;
    Nodes[size_t(l)].Right = n;
    Recount(n);
    Recount(l);
    return l;
}

// A treap ordered by label, counting sizes so that the insertion point's
// index comes out of the descent. Equal labels go right: after older ones.
int CHeroListCtrl::Insert(int tree, int node, long& index)
{
    // An empty subtree is replaced by the new node alone.
    if (tree < 0)
        return node;
    if (Compare(Nodes[size_t(node)].Label, Nodes[size_t(tree)].Label) < 0)
    {
        const int left = Insert(Nodes[size_t(tree)].Left, node, index);
        Nodes[size_t(tree)].Left = left;
        // Restores the heap order of priorities along the path after the child was replaced.
        if (Nodes[size_t(left)].Priority > Nodes[size_t(tree)].Priority)
            return RotateRight(tree);
    }
    else
    {
        // Going right, the left subtree and this node both precede the new one. For example, with
        // a left size of 2, index grows by 3.
        index += Size(Nodes[size_t(tree)].Left) + 1;
        const int right = Insert(Nodes[size_t(tree)].Right, node, index);
        Nodes[size_t(tree)].Right = right;
        if (Nodes[size_t(right)].Priority > Nodes[size_t(tree)].Priority)
            return RotateLeft(tree);
    }
    // No rotation happened, so this node's size must be updated for its grown child.
    Recount(tree);
    return tree;
}
