// The canvas: the program hands over the rows of the 640 x 350 picture that
// changed, as RGBA; full screen shows the picture with the page's controls.
import { byId, stats } from './page_state.js';

const screenCanvas = byId('screen');
const context2d = screenCanvas.getContext('2d', { alpha: false });
const image = context2d.createImageData(640, 350);

export function paintRows(rgba, firstRow, endRow) {
  image.data.set(rgba);
  context2d.putImageData(image, 0, 0, 0, firstRow, 640, endRow - firstRow);
  stats.repaints++;
  stats.paintedRows += endRow - firstRow;
  if (stats.firstFrameMs === null) stats.firstFrameMs = performance.now();
}

// Full screen takes the picture and its controls; where the browser lets a
// page keep Ctrl+W and the like, the keyboard is locked for the course.
export function toggleFullScreen() {
  if (document.fullscreenElement) {
    stats.keyboardLocked = false;
    document.exitFullscreen();
    return;
  }
  const shown = byId('stage').requestFullscreen();
  if (shown && navigator.keyboard && navigator.keyboard.lock) {
    shown.then(() => navigator.keyboard.lock()).then(() => { stats.keyboardLocked = true; }).catch(() => {});
  }
}
