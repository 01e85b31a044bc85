/*
 * Turns the ends and corners found by the searches into lists of points, and writes the debug
 * trace. Longer paths are joined from straight runs, and AppendNew drops the corner two runs
 * share. Nothing here reads the board, so the cells must have been tested beforehand.
 */
#include "logic/connection_rule.h"

#include <algorithm>

#include "base/format.h"

namespace PZMGame {

void LogTrace::LogCellRead(GridPoint point) {
    base::DebugLog(base::Format("x-->{0}y---{1}", point.x, point.y));
}

void LogTrace::LogPath(const PointPath& path) {
    for (const GridPoint& point : path) base::DebugLog(base::Format("路径:X->{0} Y->{1}", point.x, point.y));
}

PointPath rangeListTwoPoint(int firstNum, int secondNum, int stirlessNum, bool coordinateY) {
    PointPath points;
    const int step = firstNum < secondNum ? 1 : -1;
    for (int i = firstNum;; i += step) {
        points.push_back(coordinateY ? GridPoint{i, stirlessNum} : GridPoint{stirlessNum, i});
        // Testing after the push keeps secondNum in the list and lets equal ends give one point.
        if (i == secondNum) break;
    }
    return points;
}

namespace connection_detail {

void AppendNew(PointPath& path, const PointPath& tail) {
    for (const GridPoint& point : tail)
        if (std::find(path.begin(), path.end(), point) == path.end()) path.push_back(point);
}

PointPath StraightPath(GridPoint a, GridPoint b) {
    // Needs a shared row or column; otherwise the run stays on a.x and never reaches b.
    return a.y == b.y ? rangeListTwoPoint(a.x, b.x, a.y, true) : rangeListTwoPoint(a.y, b.y, a.x, false);
}

PointPath OneCornerPath(GridPoint a, GridPoint corner, GridPoint b) {
    PointPath path;
    AppendNew(path, StraightPath(a, corner));
    AppendNew(path, StraightPath(corner, b));
    return path;
}

PointPath TwoCornerPath(GridPoint a, TwoCorners corners, GridPoint b) {
    PointPath path{a};
    AppendNew(path, OneCornerPath(a, corners.first, corners.second));
    // Only b is added here, so a path can step from a second corner at (5,2) straight to b at
    // (3,2).
    AppendNew(path, {b});
    return path;
}

}  // namespace connection_detail
}  // namespace PZMGame
