/*
 * Runs JavaScript in the panel's page and turns the JSON it returns into C++ values. The scripts
 * read the page's own globals, such as its set-up, hover rows and canvas, so they must change
 * along with the page's script. Call wait_for_picture first: the other two rely on globals that
 * exist only once the page is set up.
 */
#include "page_probe.h"

#include "base64_text.h"
#include "bench/serve/panel_hub.h"

namespace serve_test {

using nlohmann::json;

std::optional<PagePoint> region_point(BrowserPage& page, const std::string& help, int cursor,
                                      double down) {
  // Each hover row is a list of pairs, a run's length and its kind. With runs 40, -1, 20, 3 and
  // kind 3, x reaches 40 and px is 50. If the region covers rows 10 to 29 there, a down of 0.25
  // gives py 15.
  const json point = page.evaluate(R"((() => {
    const help = )" + json(help).dump() +
                                   ", cursor = " + std::to_string(cursor) +
                                   ", down = " + std::to_string(down) + R"(;
    const kinds = setup.hover.kinds;
    const k = kinds.findIndex((kind) => kind.cursor === cursor && kind.help.startsWith(help));
    if (k < 0) return null;
    for (let y = 0; y < hoverRows.length; ++y) {
      let x = 0;
      const runs = hoverRows[y];
      for (let i = 0; i < runs.length; x += runs[i], i += 2) {
        if (runs[i + 1] !== k) continue;
        const px = x + runs[i] / 2;
        let bottom = y;
        while (bottom + 1 < hoverRows.length && hoverKind({ x: px, y: bottom + 1.5 }) === kinds[k]) ++bottom;
        const py = y + (bottom + 1 - y) * down;
        const box = canvas.getBoundingClientRect();
        return { x: box.left + px * box.width / setup.width, y: box.top + py * box.height / setup.height,
                 panel_x: px, panel_y: py };
      }
    }
    return null;
  })())");
  if (point.is_null()) return std::nullopt;
  return PagePoint{point["x"], point["y"], point["panel_x"], point["panel_y"]};
}

CanvasPixels canvas_pixels(BrowserPage& page) {
  // Pixels and frame number are read in one script, so they belong together. The bytes go over in
  // slices because each becomes an argument of one call, and engines limit those.
  const json got = page.evaluate(R"((() => {
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { frame: corvane.frame, width: canvas.width, height: canvas.height, rgba: btoa(text) };
  })())");
  CanvasPixels out{got["frame"], got["width"], got["height"], {}};
  const std::string rgba = base64_decode(got["rgba"]);
  out.pixels.resize(rgba.size() / 4);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    // Bytes 12 34 56 FF in hex become 0x123456; alpha is dropped.
    out.pixels[i] = uint32_t(uint8_t(rgba[4 * i])) << 16 | uint32_t(uint8_t(rgba[4 * i + 1])) << 8 |
                    uint8_t(rgba[4 * i + 2]);
  }
  return out;
}

bool wait_for_picture(BrowserPage& page, std::chrono::milliseconds limit) {
  // The page asks for its scale once it has the set-up; the picture of that scale follows.
  const std::string steps = std::to_string(serve::kScaleSteps);
  // The typeof test keeps the expression from throwing before the page's script has run. The small
  // addend stops a scale just under a whole step from being floored to the step below.
  return page.wait_for(
      "typeof setup !== 'undefined' && setup && corvane.connected && sentScale > 0 && "
      "corvane.width === Math.max(1, Math.round(setup.width * Math.floor(sentScale * " +
          steps + " + 1e-6) / " + steps + "))",
      limit);
}

}  // namespace serve_test
