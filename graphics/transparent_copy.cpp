#include "graphics/transparent_copy.h"

#include "graphics/dc.h"
#include "graphics/output_bitmap.h"

#include <atomic>

namespace {

// The system's transparent blit from NT 5 on; the mask method before.
ETransparentBltMethod MethodForThisSystem()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!::GetVersionExA(&version)) return ETransparentBltMethod::Masks;
    const bool modern = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5;
    return modern ? ETransparentBltMethod::System : ETransparentBltMethod::Masks;
}

std::atomic<ETransparentBltMethod> method{MethodForThisSystem()};

// D AND NOT S: where the (monochrome, white = 1) mask is set the destination becomes black.
inline constexpr DWORD RopAndNotSource = 0x00220326;

bool CopyThroughMasks(TDC& dst, const TRect& dstRect, const TDC& srcDC, const TRect& src, COLORREF transparent)
{
    const TSize size = dstRect.Size();
    const TRect area(0, 0, size.cx, size.cy);
    // 1. The source part (stretched to the destination size) into the first bitmap.
    TOutputBitmap first(dst, size, "Transp1");
    TMemoryDC sourceCopy;
    sourceCopy.SelectObject(first.GetBitmap());
    if (!sourceCopy.StretchBlt(area, srcDC, src, SRCCOPY)) return false;
    // 2. The destination part into the second.
    TOutputBitmap second(dst, size, "Transp2");
    TMemoryDC result;
    result.SelectObject(second.GetBitmap());
    result.BitBlt(area, dst, dstRect.TopLeft(), SRCCOPY);
    // 3. The mask: white where the source has the transparent colour (the colour-to-mono rule takes
    //    the source DC's background colour as white).
    TBitmap maskBitmap(size.cx, size.cy, 1, 1);
    TMemoryDC mask;
    mask.SelectObject(maskBitmap);
    sourceCopy.SetBkColor(transparent);
    mask.BitBlt(area, sourceCopy, TPoint(0, 0), SRCCOPY);
    // 4. Transparent pixels of the source become black; opaque pixels of the destination become black;
    //    the two together give the picture. Mono-to-colour copies turn 1 into the background colour and
    //    0 into the text colour, so those are white and black here.
    sourceCopy.SetBkColor(TColor::White);
    sourceCopy.SetTextColor(TColor::Black);
    result.SetBkColor(TColor::White);
    result.SetTextColor(TColor::Black);
    sourceCopy.BitBlt(area, mask, TPoint(0, 0), RopAndNotSource);
    result.BitBlt(area, mask, TPoint(0, 0), SRCAND);
    result.BitBlt(area, sourceCopy, TPoint(0, 0), SRCPAINT);
    // 5. The result to the destination.
    return dst.BitBlt(dstRect, result, TPoint(0, 0), SRCCOPY);
}

}  // namespace

void SetTransparentBltMethod(ETransparentBltMethod m) { method.store(m); }
ETransparentBltMethod GetTransparentBltMethod() { return method.load(); }

bool TDC::TransparentBlt(const TRect& dst, const TDC& srcDC, const TRect& src, const TColor& transparent)
{
    if (dst.IsEmpty() || src.IsEmpty()) return false;
    const COLORREF key = transparent.GetValue();
    if (GetTransparentBltMethod() == ETransparentBltMethod::System)
        return ::TransparentBlt(Handle, dst.left, dst.top, dst.Width(), dst.Height(), srcDC, src.left, src.top,
                                src.Width(), src.Height(), key) != FALSE;
    return CopyThroughMasks(*this, dst, srcDC, src, key);
}
