// A list control that inserts each entry where ascending order of the texts,
// without regard to case, puts it, after those equal to it. Nothing sorts the
// entries again: one relabelled later (a renamed hero) keeps its place, and
// the list is then out of that order until it is filled anew. The generic
// list control does not sort by itself.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/listctrl.h>

class CHeroListCtrl : public wxListCtrl
{
public:
    CHeroListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                  long style);

    // Inserts an entry where the order puts its text among the entries as
    // they stand (a binary search), with its item data; returns the entry's
    // index. (The toolkit's InsertItem puts an entry at the index given, out
    // of order.)
    long InsertSorted(const wxString& label, wxUIntPtr data);

    // Between these, insertions are gathered and the control is filled once
    // at the end, so that filling n entries costs n log n, not n squared.
    // The indices returned meanwhile are those the entries have at that time.
    void BeginFill();
    void EndFill();

    // Negative, zero or positive as a sorts before, with or after b.
    static int Compare(const wxString& a, const wxString& b);

private:
    struct Node
    {
        wxString Label;
        wxUIntPtr Data;
        int Left, Right, Size;
        uint32_t Priority;
    };

    int Size(int n) const { return n < 0 ? 0 : Nodes[size_t(n)].Size; }
    void Recount(int n);
    int RotateLeft(int n);
    int RotateRight(int n);
    int Insert(int tree, int node, long& index);

    bool Filling = false;
    std::vector<Node> Nodes;
    int Root = -1;
    uint32_t Seed = 0;
};
