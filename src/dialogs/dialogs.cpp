#include "dialogs.h"

#include "editor.h"

CTypeDialog::CTypeDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(frame, -1, wxString(), pos, size, style | wxRESIZE_BORDER, "TypeDialogBox"),
      PFrame(static_cast<CEditorFrame*>(frame))
{
}

void CTypeDialog::Load(const TTypeAttr& attr)
{
    TypeAttr = attr;
    ++Loads;
}

void CTypeDialog::FillUnitList()
{
    ++UnitListFills;
}

CUnitDialog::CUnitDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(frame, -1, "Unit dialog", pos, size, style | wxRESIZE_BORDER, "UnitDialogBox"),
      PFrame(static_cast<CEditorFrame*>(frame))
{
}

void CUnitDialog::Load(const TUnitAttr& attr)
{
    UnitAttr = attr;
    ++Loads;
}

CHeroDialog::CHeroDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(frame, -1, wxString(), pos, size, style | wxRESIZE_BORDER, "HeroDialogBox"),
      PFrame(static_cast<CEditorFrame*>(frame))
{
}

void CHeroDialog::Load(const THeroAttr& attr)
{
    HeroAttr = attr;
    ++Loads;
}
