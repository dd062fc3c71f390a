#pragma once
// Pictures of an image list to and from GDI bitmaps and icons.

#include "platform/controls/image_list_images.h"

namespace kxp {

// The pixels of a bitmap with their coverage: from the alpha bytes when `useAlpha` and the bitmap carries
// any, else opaque; then transparent where the mask (if any) has 1 bits. False for a bad handle.
bool ReadImageStrip(HBITMAP image, HBITMAP mask, bool useAlpha, Picture& out);
// As above with the pixels of one colour transparent.
bool ReadMaskedStrip(HBITMAP image, COLORREF transparent, bool useAlpha, Picture& out);
// An icon's picture, stretched to cx x cy.
bool ReadIcon(HICON icon, int cx, int cy, Picture& out);

// The images side by side in one 32-bit bitmap (the coverage as alpha when `withAlpha`), and their mask
// (1 bits transparent).
HBITMAP MakeImageBitmap(const ImageSet& set, bool withAlpha);
HBITMAP MakeMaskBitmap(const ImageSet& set);
// A new icon of the picture.
HICON MakeIcon(const Picture& picture);

}  // namespace kxp
