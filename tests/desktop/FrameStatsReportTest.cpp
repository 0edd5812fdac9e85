#include <gtest/gtest.h>

#include "desktop/FrameStatsReport.h"

TEST(FrameStatsReport, PrintsTheMeansOfASecondOfFramesThenStartsAgain) {
    FrameStatsReport report;
    FrameStats drawn;
    drawn.sceneDrawCalls = 30;
    drawn.uiDrawCalls = 1;
    drawn.sceneTriangles = 12345;
    // 40 frames of 20 ms, 5 of them waiting for the GPU: 0.8 s, not yet a line.
    for (int i = 0; i < 40; ++i) report.Add(0.02, 0.005, drawn);
    EXPECT_FALSE(report.Line().has_value());
    for (int i = 0; i < 10; ++i) report.Add(0.02, 0.005, drawn);
    const auto line = report.Line();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line,
              "50.0 fps, frame 20.00 ms (cpu 15.00 ms, gpu wait 5.00 ms), 31 draw calls "
              "(3D 30, UI 1), 12345 triangles");
    // The next line covers only the frames after this one.
    report.Add(0.5, 0, drawn);
    EXPECT_FALSE(report.Line().has_value());
    report.Add(0.5, 0.25, drawn);
    ASSERT_TRUE(report.Line().has_value());
}
