// Debian's chromium, headless, as the browser suite, the start-up benchmark and the screenshots
// start it (playwright-core gives each a fresh profile); `timeout` bounds the start.
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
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

// Runs `use(context)` in a browser context of its own profile, whose font settings say that no text is
// drawn smaller than `minimumFontSize` pixels, as a person who needs larger text sets it; `options` as
// for a context. The profile folder is removed once the browser has closed, which is when it stops
// writing into it: each run would otherwise leave one in the temporary folder.
export async function withMinimumFontSize(minimumFontSize, options, use) {
  const profile = mkdtempSync(join(tmpdir(), 'kuchtiklo-profile-'));
  try {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'),
        JSON.stringify({webkit: {webprefs: {minimum_font_size: minimumFontSize, minimum_logical_font_size: minimumFontSize}}}));
    const context = await chromium.launchPersistentContext(profile, {...LAUNCH, ...options});
    try {
      return await use(context);
    } finally {
      await context.close();
    }
  } finally {
    rmSync(profile, {recursive: true, force: true});
  }
}
