// Shared script of the help pages: opens a page of the help folder in the
// same window and marks the entry of the table of contents that is shown.
function vbOpen(page) {
  window.location.href = page;
}
function vbMark(id) {
  var entry = document.getElementById(id);
  if (entry) { entry.className = "current"; }
}
