// The changes that one action makes to the entries of the lists, drawn once.
#pragma once

#include <vector>

class wxListCtrl;

// While a batch is open, a list that it holds is not painted, whatever asks
// for a paint meanwhile (the status bar paints at once when its text
// changes). When the outermost batch ends, each list whose entries it
// reshaped is laid out at once, and each list it held is drawn once, at the
// next paint, as it is then. Batches nest; the lists are the program's,
// which live longer than any action.
class CListBatch
{
public:
    CListBatch();
    ~CListBatch();
    CListBatch(const CListBatch&) = delete;
    CListBatch& operator=(const CListBatch&) = delete;

    // A list whose entries are about to change, their item data only: it
    // keeps its layout. Without an open batch nothing is done.
    static void Hold(wxListCtrl* list);
    // A list whose entries are about to be added, removed or given other
    // texts: it measures its entries again, within a batch once, when the
    // batch ends. Offsets written into it meanwhile ask for no paint.
    static void Reshape(wxListCtrl* list);
    // Before a message box, which lets the lists be painted: every list held
    // so far is laid out and drawn as it is now; what changes after is held
    // again.
    static void Show();
    // Ends this batch before its scope does.
    void End();

private:
    bool Open = true;

    static int Depth;
    static std::vector<wxListCtrl*> Held;
    static std::vector<wxListCtrl*> Reshaped;
};
