#pragma once
// Enter and a double click in a settlement list's grid open what its F2 opens.

class TfrmZestawienieJV;

// From now on Enter (without modifiers) and a double click in the window's grid trigger its
// preview action while the window is visible and the action enabled.
void vPodgladEnterem(TfrmZestawienieJV *okno);
