/*
 * Finds drive waypoints by trying the straight line first, then running A* on a temporary grid
 * around both points, and finally straightening the cell path. ObstacleMap decides clearance
 * throughout: Blocked for grid cells, ClearLine for straight stretches. Nothing is kept between
 * calls, so each plan reflects the map as last gathered.
 */
#include "app/autopilot/PathPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/autopilot/ObstacleMap.hpp"

namespace PlomaApp {

std::vector<glm::vec2> PathPlanner::Plan(const ObstacleMap& map, glm::vec2 from, glm::vec2 to, float radius) {
    if (map.ClearLine(from, to, radius)) {
        return {to};
    }
    const glm::vec2 lower = glm::min(from, to) - glm::vec2(SEARCH_MARGIN);
    const glm::vec2 upper = glm::max(from, to) + glm::vec2(SEARCH_MARGIN);
    // The extra one counts the far edge. From (0, 0) to (10, 0) the box spans 34 by 24 units,
    // which gives 69 by 49 cells.
    const int width = static_cast<int>(std::ceil((upper.x - lower.x) / CELL)) + 1;
    const int height = static_cast<int>(std::ceil((upper.y - lower.y) / CELL)) + 1;
    const auto cellOf = [&](glm::vec2 p) {
        // Rounds to the nearest grid point, so a cell's point may lie up to a quarter unit off on
        // each axis. The clamp keeps the index inside the arrays.
        const int x = std::clamp(static_cast<int>(std::lround((p.x - lower.x) / CELL)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(std::lround((p.y - lower.y) / CELL)), 0, height - 1);
        return y * width + x;
    };
    const auto pointOf = [&](int cell) {
        return lower + glm::vec2(static_cast<float>(cell % width), static_cast<float>(cell / width)) * CELL;
    };
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // 0 unknown, 1 free, 2 blocked
    std::vector<std::uint8_t> state(count, 0);
    // Probes a cell on first request and remembers the answer, because each probe may walk the
    // whole shape list.
    const auto blocked = [&](int cell) {
        std::uint8_t& s = state[static_cast<std::size_t>(cell)];
        if (s == 0) {
            s = map.Blocked(pointOf(cell), radius) ? 2 : 1;
        }
        return s == 2;
    };
    const int start = cellOf(from);
    const int goal = cellOf(to);
    // Infinity marks a cell not reached yet, so the first route to it always wins; -1 in cameFrom
    // ends the walk back at the start.
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(count, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(start)] = 0.0f;
    open.push({0.0f, start});
    const bool startBlocked = blocked(start);
    constexpr int DX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    constexpr int DY[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    bool found = false;
    while (!open.empty()) {
        const auto [priority, cell] = open.top();
        open.pop();
        if (cell == goal) {
            found = true;
            break;
        }
        const float here = cost[static_cast<std::size_t>(cell)];
        // Entries are not updated in the queue when a cell gets cheaper. Taking the distance off
        // the priority gives back the cost at push time: a cell pushed at cost 5 and later at 4
        // has its old entry skipped here. The tolerance absorbs float rounding.
        if (priority - glm::distance(pointOf(cell), to) > here + 1e-3f) {
            continue;  // a stale entry
        }
        const int cx = cell % width;
        const int cy = cell / width;
        // Blocked cells may be crossed only in an unbroken run from a blocked start. Once the
        // route reaches a free cell, it cannot enter a blocked one again.
        const bool leaving = startBlocked && blocked(cell);
        for (int k = 0; k < 8; ++k) {
            const int nx = cx + DX[k];
            const int ny = cy + DY[k];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            const int next = ny * width + nx;
            // Out of a blocked start only through cells that are no worse.
            if (blocked(next) && !(leaving && next != goal)) {
                continue;
            }
            const float step = (k < 4 ? 1.0f : 1.41421356f) * CELL;
            const float total = here + step;
            if (total < cost[static_cast<std::size_t>(next)]) {
                cost[static_cast<std::size_t>(next)] = total;
                cameFrom[static_cast<std::size_t>(next)] = cell;
                open.push({total + glm::distance(pointOf(next), to), next});
            }
        }
    }
    // The open list ran dry. This rules out a route inside the search box only, not a longer
    // detour beyond its margin.
    if (!found) {
        return {};
    }
    std::vector<glm::vec2> cells;
    for (int cell = goal; cell != -1; cell = cameFrom[static_cast<std::size_t>(cell)]) {
        cells.push_back(pointOf(cell));
    }
    std::reverse(cells.begin(), cells.end());
    // The goal cell's point is only near the destination, so the exact one takes its place.
    cells.back() = to;
    // Skip every corner a straight line can cut.
    std::vector<glm::vec2> path;
    glm::vec2 at = from;
    std::size_t i = 0;
    while (i + 1 < cells.size()) {
        // Starting at the next cell guarantees progress even when no clear line leads there, as
        // when leaving a blocked start. If cells 1 to 3 are in clear view and 4 is not, only 3
        // becomes a waypoint and the scan resumes from it.
        std::size_t far = i + 1;
        while (far + 1 < cells.size() && map.ClearLine(at, cells[far + 1], radius)) {
            ++far;
        }
        path.push_back(cells[far]);
        at = cells[far];
        i = far;
    }
    // With start and goal in one cell the loop never runs; an empty result would wrongly tell the
    // caller that no way exists.
    if (path.empty()) {
        path.push_back(to);
    }
    return path;
}

}  // namespace PlomaApp
