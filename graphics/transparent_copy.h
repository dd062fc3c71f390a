#pragma once
// How TDC::TransparentBlt copies. The graphics layer's own transparent blit serves every system of the NT
// family from version 5 on, which is what the platform reports; the mask method (two pooled off-screen
// bitmaps and a monochrome mask) served older systems and stays selectable: both give the same pixels.
// The method starts as the one for the system version the platform reports.

enum class ETransparentBltMethod {
    System,  // the graphics layer's TransparentBlt
    Masks,   // copy, mask, AND, AND, OR through the off-screen bitmap pool
};

void SetTransparentBltMethod(ETransparentBltMethod method);
ETransparentBltMethod GetTransparentBltMethod();
