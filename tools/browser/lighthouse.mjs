// Lighthouse's reports on a page, in Debian's Chromium started as the other browser tools start it:
// `lighthouseReports(url)` gives the mobile preset's report and the desktop preset's.
import { launch } from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktop from 'lighthouse/core/config/desktop-config.js';
import { LAUNCH } from './launch.mjs';

export async function lighthouseReports(url) {
  const chrome = await launch({ chromePath: LAUNCH.executablePath, chromeFlags: ['--headless=new', ...LAUNCH.args] });
  try {
    const reports = {};
    for (const [preset, config] of [['mobile', undefined], ['desktop', desktop]])
      reports[preset] = (await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config)).lhr;
    return reports;
  } finally {
    await chrome.kill();
  }
}
