// Debian's chromium, headless, as the browser suite, the start-up benchmark and the screenshots
// start it (playwright-core gives each a fresh profile); `timeout` bounds the start.
import {mkdirSync, mkdtempSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

export const LAUNCH = {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-dev-shm-usage'],
};

export function launchBrowser(timeout) {
  return chromium.launch({...LAUNCH, timeout});
}

// A browser context of its own profile, whose font settings say that no text is drawn smaller than
// `minimumFontSize` pixels, as a person who needs larger text sets it; `options` as for a context.
export function launchWithMinimumFontSize(minimumFontSize, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'kuchtiklo-profile-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'),
      JSON.stringify({webkit: {webprefs: {minimum_font_size: minimumFontSize, minimum_logical_font_size: minimumFontSize}}}));
  return chromium.launchPersistentContext(profile, {...LAUNCH, ...options});
}
