#pragma once
// The eleven background bitmaps that windows and dialogs tile behind their contents, numbered 0 to 10;
// -1 means "no background".
//
// Each slot holds the resource id it was loaded from (a bitmap resource of the common resource module), a
// design grey and the bitmap with its tile size. A design grey of 128, 192 or 223 says the picture was
// drawn for the 3-D shadow (0x808080), face (0xC0C0C0) or light (0xDFDFDF) colour; when the current
// system colour (overrides included) differs, every pixel is rescaled toward it:
// new channel = min(255, system channel x pixel channel / design grey). A palette picture gets its colour
// table rescaled and stays a bitmap; a true-colour picture gets its pixels rescaled and is held as a DIB.
//
// Tiles are anchored at the device origin, so neighbouring rectangles painted separately line up.
// The slots are process-wide and written by the interface thread only.

#include "graphics/bitmap.h"

#include <memory>

class TDC;

enum EBackgroundBitmap : int {
    NoBackgroundBitmap = -1,
    FirstBackgroundBitmap = 0,
    LastBackgroundBitmap = 10,
};
inline constexpr int BackgroundBitmapCount = 11;

// Design greys that ask for recolouring.
inline constexpr int DesignGreyShadow = 128;
inline constexpr int DesignGreyFace = 192;
inline constexpr int DesignGreyLight = 223;

// The module whose bitmap resources the slots load (the framework's common resource module).
void SetBackgroundResourceModule(HINSTANCE module);

// Loads `slot` from bitmap resource `resId`; 0 empties the slot. Loading is skipped when the slot already
// holds that resource and `force` is false. True when the slot holds a bitmap afterwards; a slot outside
// 0..10 is refused (false).
bool SetBackgroundBitmap(int resId, int slot, int designGrey, bool force = false);
// Loads every slot again from its resource (after a change of the system colours).
void ReloadBackgroundBitmaps();
// Empties every slot.
void ClearBackgroundBitmaps();

// The slot's bitmap (a recoloured DIB too) and its tile size; null when it holds none. The caller shares
// the bitmap: a later Set or Reload (a system colour change) puts a new one in the slot, and the one held
// stays valid until its last holder lets it go.
std::shared_ptr<const TBitmap> GetBackgroundBitmap(int slot, TSize& tileSize);
// The slot's recoloured DIB, shared the same way; null when the slot holds none.
std::shared_ptr<const TDib> GetBackgroundDib(int slot, TSize& tileSize);

// Paints the background of `rect` (graphics-layer coordinates): slot -1 (or any number outside 0..10)
// paints nothing; a slot with a bitmap tiles it (true); otherwise the rectangle is filled with the 3-D
// face colour, or the 3-D shadow colour for slot 0 (false).
bool PaintBitmapBackground(TDC& dc, int slot, const TRect& rect);
// Tiles `bitmap` over `rect`, tiles anchored at the device origin. A tile size of 0 either way paints
// nothing.
void CopyBitmapOverRect(TDC& dc, const TBitmap& bitmap, const TSize& tileSize, const TRect& rect);

// Rescales a bitmap for a design grey as the slots do, returning the bitmap to hold (the same one when no
// rescaling is needed). Exposed for the painting classes that recolour glyphs the same way.
std::unique_ptr<TBitmap> RecolorForDesignGrey(std::unique_ptr<TBitmap> bitmap, int designGrey);
