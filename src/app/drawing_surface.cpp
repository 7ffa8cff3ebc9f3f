/*
 * Turns drawing requests into log lines: an image is told by its path, a string by its text and a
 * colour by its packed ARGB number.
 */
#include "app/drawing_surface.h"

#include "app/bitmap.h"
#include "app/desktop_services.h"
#include "platform/text.h"

namespace vokuna {

void Graphics::DrawImage(const Bitmap& bitmap) { Logger::Info(Concat(u"Graphics.DrawImage ", bitmap.Path())); }
void Graphics::DrawString(TextView text) { Logger::Info(Concat(u"Graphics.DrawString ", text)); }
void Graphics::Clear(Color color) { Logger::Info(Concat(u"Graphics.Clear ", color.ToArgb())); }

}  // namespace vokuna
