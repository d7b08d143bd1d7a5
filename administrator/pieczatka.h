#pragma once
// The stamp preview of the company page and of the registered database editor: one label per
// stored line of an owner's stamp (AD_PIECZATKA), centred as a block in a group box.

class QGroupBox;
class QWidget;

// Replaces the preview in `grupa` with the lines of owner iFirma. bSzerokoscGrupy: the group
// takes the stamp's width + 50 (50 without lines), as on the company page; otherwise it keeps
// its width and, without lines, the previous preview stays. Returns the running top below the
// last line (20 without lines). Errors are shown by no box: the preview is only a picture.
int iPokazLiniePieczatki(QGroupBox *grupa, int iFirma, bool bSzerokoscGrupy);
// Opens the stamp editor of owner iFirma modally; true when a stamp was saved.
bool bPokazEdytorPieczatki(QWidget *owner, int iFirma);
// Whether this program has the stamp editor.
bool bEdytorPieczatkiDostepny();
