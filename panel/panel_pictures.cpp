// Pictures on the upper panels that do nothing but complete the panel: a
// vibration-meter face and three light fittings. Each is its background alone,
// with no callback and no mouse area.
#include "module/gauge_builder.h"

namespace {

constexpr uint32_t pic_vibration_face = 4190;
constexpr uint32_t pic_upper3_light_first = 4191; // three fittings, in gauge order

} // namespace

ZT6K_GAUGE(up2_vibr_zt6k, nullptr, nullptr,
           gauge::elements(gauge::static_image(pic_vibration_face, 0, 0, gauge::image::plain)), gauge::no_areas);
ZT6K_GAUGE(up3_light1_zt6k, nullptr, nullptr,
           gauge::elements(gauge::static_image(pic_upper3_light_first, 0, 0, gauge::image::plain)), gauge::no_areas);
ZT6K_GAUGE(up3_light2_zt6k, nullptr, nullptr,
           gauge::elements(gauge::static_image(pic_upper3_light_first + 1, 0, 0, gauge::image::plain)),
           gauge::no_areas);
ZT6K_GAUGE(up3_light3_zt6k, nullptr, nullptr,
           gauge::elements(gauge::static_image(pic_upper3_light_first + 2, 0, 0, gauge::image::plain)),
           gauge::no_areas);
