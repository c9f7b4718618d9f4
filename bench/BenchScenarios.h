#pragma once

#include <QList>
#include <QString>

// One entry a benchmark scenario; kumbra-bench's options choose among them. Each prints its own header
// line and one line of figures a size, tab-separated, and returns the process's exit code.
//
// The review pages print first_panel_ms (opening to the first panel built, filled and painted) beside
// the time until every panel has its details; with scroll they are also scrolled from top to bottom,
// painted a step at a time: the total (scroll_ms), the number of steps, the median and the 95th
// percentile of one step's time, and the peak memory (scroll_peak_rss_mb). Pages are shown under the
// program's style sheets unless --plain-style is given.

// A device list reply from its bytes to a painted table, one filter keystroke, for each size; then
// `rounds` paired rounds of parse, load and filter, and the first round of a fresh process (a child
// started with --first-round).
int measureListSizes(const QList<int>& sizes, int rounds);
// The child's part: one round without warm-up on the reply in the given file, printed for the parent.
int measureFirstRound(const QString& replyFile);

// The control band review page on `count` bands of every kind, served by the stand-in in process.
int measureReviewPage(int count, bool scroll);

// The user form with many listed sites and a user holding many, and the user view of many bands.
int measureUserPages(int sites, int userSites, int bands);

// The device delete and bulk move pages on `count` devices, and the swap box filled with count * 100.
int measureDevicePages(int count, bool scroll);

// The report review page on `count` reports of `recipients` recipients each.
int measureReportReview(int count, int recipients, bool scroll);

// The notification delete page on `count` bands, served by the stand-in in process.
int measureNotificationReview(int count, bool scroll);
// The notification bulk edit page on `count` bands of one site: panels loaded (and with scroll scrolled
// through), then Max changed on all.
int measureNotificationBulk(int count, bool scroll);

// The user delete and bulk-sites pages on `users` selected users against the stand-in in process, and
// removing every other band of a user in `bands` bands.
int measureUserReviewPages(int users, int bands, bool scroll);
// The control band editor's list of `bands` notification bands: reply to table shown, one search Return.
int measureControlEditorNotifications(int bands);
// The report editor on a report of `items` tree items and a site of `users` users, `recipients` selected.
int measureReportEditor(int items, int users, int recipients);
// The maintenance page's local export of `rows` posts: reply bytes to the written CSV file.
int measureLocalExport(int rows);
