/*
 * Checks that each recorded drawing call keeps its coordinates as given, together with the origin
 * set at that moment.
 */
#include "platform/testing/recording_output_device.h"

#include <gtest/gtest.h>

namespace zuv {
namespace {

TEST(RecordingOutputDevice, EntriesKeepTheirCoordinatesAndTheOriginInForce) {
  RecordingOutputDevice device;
  EXPECT_EQ(device.GetOrigin(), (Point{0, 0}));
  device.DrawText({1, 2}, "page");
  device.SetOrigin({100, 50});
  device.DrawLine({0, 0}, {10, 0});
  device.SetClipRect({0, 0, 9, 9});
  device.SetOrigin({0, 0});

  ASSERT_EQ(device.Count(DrawCall::SetOrigin), 2u);
  const DrawEntry text = device.EntriesOf(DrawCall::Text)[0];
  EXPECT_EQ(text.origin, (Point{0, 0}));
  const DrawEntry line = device.EntriesOf(DrawCall::Line)[0];
  EXPECT_EQ(line.points[0], (Point{0, 0}));
  EXPECT_EQ(line.origin, (Point{100, 50}));
  // The second point (10, 0) plus the line's recorded origin (100, 50) gives (110, 50), although
  // the device's own origin is back at (0, 0) by now.
  EXPECT_EQ(RecordingOutputDevice::ToDevice(line, line.points[1]), (Point{110, 50}));
  // The clip stays in the coordinates it was given in, with the origin of that moment.
  EXPECT_EQ(device.GetClipRect(), (Rectangle{0, 0, 9, 9}));
  EXPECT_EQ(device.GetClipOrigin(), (Point{100, 50}));
  EXPECT_EQ(device.GetOrigin(), (Point{0, 0}));
}

}  // namespace
}  // namespace zuv
