#!/usr/bin/env bash
# Takes a screenshot of the print preview of a breakdown (the sample job of
# tests/print/sample_job_pdf_test.cpp) under a virtual X server, and keeps the
# breakdown and detail sheets of that job as PDF files beside it.
# Usage: bash scripts/preview_screenshot.sh [--export] [output.png]   (build first)
# With --export, the spreadsheet export window of the same job instead.
set -euo pipefail
cd "$(dirname "$0")/.."
filter='SampleJobPdf.*'
if [ "${1:-}" = "--export" ]; then export VARNEL_SHOW_EXPORT=1; filter='SampleJobPdf.ExportWindowOnScreen'; shift; fi
out=${1:-build/preview.png}
pdfs=$(dirname "$out")/sample_pdf
mkdir -p "$pdfs"
display=${SCREENSHOT_DISPLAY:-:97}
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb VARNEL_PREVIEW_HOLD=10 VARNEL_PDF_OUT="$pdfs" \
  build/tests/test_print --gtest_filter="$filter" >/dev/null 2>&1 &
app=$!
sleep 7
DISPLAY=$display import -window root "$out"
wait $app || true
echo "$out"
