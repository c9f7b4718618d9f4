#pragma once

#include <QList>

// One entry a benchmark scenario; kumbra-bench's options choose among them. Each prints its own header
// line and one line of figures a size, tab-separated, and returns the process's exit code.

// A device list reply from its bytes to a painted table, one filter keystroke, for each size.
int measureListSizes(const QList<int>& sizes);

// The control band review page on `count` bands of every kind, served by the stand-in in process.
int measureReviewPage(int count);

// The user form with many listed sites and a user holding many, and the user view of many bands.
int measureUserPages(int sites, int userSites, int bands);

// The device delete and bulk move pages on `count` devices, and the swap box filled with count * 100.
int measureDevicePages(int count);

// The report review page on `count` reports of `recipients` recipients each.
int measureReportReview(int count, int recipients);

// The notification delete page on `count` bands, served by the stand-in in process.
int measureNotificationReview(int count);
// The notification bulk edit page on `count` bands of one site: panels loaded, then Max changed on all.
int measureNotificationBulk(int count);

// The user delete and bulk-sites pages on `users` selected users against the stand-in in process, and
// removing every other band of a user in `bands` bands.
int measureUserReviewPages(int users, int bands);
// The control band editor's list of `bands` notification bands: reply to table shown, one search Return.
int measureControlEditorNotifications(int bands);
// The report editor on a report of `items` tree items and a site of `users` users, `recipients` selected.
int measureReportEditor(int items, int users, int recipients);
// The maintenance page's local export of `rows` posts: reply bytes to the written CSV file.
int measureLocalExport(int rows);
